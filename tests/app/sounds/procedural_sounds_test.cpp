/*
 * Checks the generated sound bank by measuring its samples rather than comparing them with stored
 * audio. The bank is built once, on the first call of Bank(), and the tests then read that shared
 * copy, looking up clips by key and judging them by length, peak, RMS level, or the spectrum from
 * spectrum.h. The key helpers supply the order in which combo and praise clips must rise. The last
 * test needs no audio and pins how game numbers map to keys, including numbers outside the normal
 * range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sounds/MusicLoop.h"
#include "app/sounds/ProceduralSounds.h"
#include "app/sounds/SoundKeys.h"
#include "tests/app/sounds/spectrum.h"

using namespace app;

namespace {
// The largest 16-bit sample. Level limits below are fractions of it, so 0.95 * kFull is a peak of
// about 31129.
constexpr double kFull = 32767.0;

// The function-local static is filled on the first call and kept for the whole run, so the tests
// don't each pay for synthesis. It is const because a test that changed a clip would affect those
// after it.
const SoundBank& Bank() {
    static const SoundBank bank = ProceduralSounds::Generate();
    return bank;
}

// Covers the half-open range [from, to), and `to` must not exceed s.size(). An empty range gives 0
// instead of dividing by zero.
double Rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Widening to int before taking the absolute value lets -32768 count as 32768, which int16_t can't
// hold.
int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

bool IsMusic(const std::string& key) {
    return key == sound::kMusicMain;
}

// Expected length range per key, in seconds.
std::pair<double, double> LengthRange(const std::string& key) {
    // The cases run from special to general: a key that no line names, such as a combo or praise
    // sound, falls through to 0.3 to 3 seconds. A new short sound therefore needs its own line
    // here.
    if (IsMusic(key)) return {8.0, 16.0};
    if (key == sound::kAddScore) return {0.01, 0.06};  // repeats quickly during count-up
    if (key == sound::kBtn || key == sound::kCatch || key == sound::kPut) return {0.03, 0.25};
    return {0.3, 3.0};
}
}  // namespace

TEST(ProceduralSounds, BankHoldsExactlyTheGameKeys) {
    std::vector<std::string> expected = {
        "kBtn",         "kCatch",         "kPut",           "kNewGame",         "kEffectGood",
        "kEffectGreat", "kEffectPerfect", "kEffectAmazing", "kRefreshTopScore", "kGetItem",
        "kAddScore",    "kGameOver",      "kGetRed",        "kRedFly",          "kMusicMain"};
    // Ten combo keys join the fifteen named ones, making 25. Sorting puts both lists in one order,
    // so a missing, extra or doubled key shows up as a difference.
    for (int i = 0; i < 10; ++i) expected.push_back("kCombo" + std::to_string(i));
    std::sort(expected.begin(), expected.end());

    std::vector<std::string> keys = ProceduralSounds::Keys();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, expected);
    std::vector<std::string> generated;
    for (const auto& [key, clip] : Bank()) {
        generated.push_back(key);
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_EQ(clip->name, key);
        EXPECT_EQ(clip->sampleRate, 44100);
    }
    // `generated` is not sorted first, so this also requires the bank to iterate in ascending key
    // order.
    EXPECT_EQ(generated, expected);
}

TEST(ProceduralSounds, EveryClipIsAudibleUnclippedAndSensiblyLong) {
    for (const auto& [key, clip] : Bank()) {
        SCOPED_TRACE(key);
        const auto& s = clip->samples;
        const auto [minLen, maxLen] = LengthRange(key);
        EXPECT_GE(clip->Length(), minLen);
        EXPECT_LE(clip->Length(), maxLen);

        const int peak = Peak(s);
        // The peak must lie between about 9830 and 31129. The RMS check below catches a clip that
        // reaches this peak with a single spike but is otherwise almost silent.
        EXPECT_GE(peak, 0.3 * kFull) << "normalised to a usable level";
        EXPECT_LE(peak, 0.95 * kFull) << "headroom left";
        EXPECT_GT(Rms(s, 0, s.size()), 0.03 * kFull);
    }
}

TEST(ProceduralSounds, OneShotsStartAndEndOnSilence) {
    for (const auto& [key, clip] : Bank()) {
        if (IsMusic(key)) continue;
        SCOPED_TRACE(key);
        const auto& s = clip->samples;
        // Guards the calls to front() and back(), which need a non-empty vector, and leaves at
        // least 100 samples for the tail measured below.
        ASSERT_GT(s.size(), 1000u);
        EXPECT_LE(std::abs(s.front()), 0.01 * kFull);
        EXPECT_LE(std::abs(s.back()), 0.01 * kFull);
        // The sound has died away on its own before the clip ends, rather than being cut and faded.
        const std::size_t tail = std::min<std::size_t>(44100 / 50, s.size() / 10);
        // The tail is 882 samples (20 ms), or a tenth of a clip shorter than 8820 samples. The
        // limit is relative to the clip's own peak, so quiet and loud clips are held to the same
        // decay.
        EXPECT_LT(Rms(s, s.size() - tail, s.size()), 0.05 * Peak(s));
    }
}

TEST(ProceduralSounds, MusicLoopWrapsWithoutAClick) {
    const auto& s = Bank().at(std::string(sound::kMusicMain))->samples;
    EXPECT_NEAR(Bank().at(std::string(sound::kMusicMain))->Length(), kMusicLoopSeconds, 0.001);
    // The step across the wrap is no bigger than an ordinary step inside the loop.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // nth_element places the 99th-percentile step at its index without a full sort. With 100,000
    // steps that is index 99,000, so the largest one percent can't raise the limit that the wrap
    // is held to.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typicalStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typicalStep);
    EXPECT_LE(std::abs(s.front()), 0.02 * kFull) << "first play starts near zero";
    // The opening carries the previous bar's ringing pad; a loop that dropped tails would open in a hole.
    const std::size_t window = 44100 / 4;
    // Each window is a quarter of a second, 11025 samples. The start must have at least 60% of the
    // RMS level of the end.
    EXPECT_GT(Rms(s, 0, window), 0.6 * Rms(s, s.size() - window, s.size()));
}

TEST(ProceduralSounds, ClipsSoundDifferentFromEachOther) {
    std::vector<std::pair<std::string, std::vector<double>>> spectra;
    for (const auto& [key, clip] : Bank())
        spectra.emplace_back(key, test_audio::MagnitudeSpectrum(clip->samples));
    // Starting j at i + 1 compares each pair once and never a clip with itself; 25 clips make 300
    // pairs. Cosine similarity ignores overall loudness, so a louder copy of a sound still fails.
    for (std::size_t i = 0; i < spectra.size(); ++i) {
        for (std::size_t j = i + 1; j < spectra.size(); ++j) {
            // Related stingers share a key and notes; the same recipe twice would score 1.
            EXPECT_LT(test_audio::CosineSimilarity(spectra[i].second, spectra[j].second), 0.95)
                << spectra[i].first << " vs " << spectra[j].first;
        }
    }
}

TEST(ProceduralSounds, ComboPitchClimbsWithTheIndex) {
    double previous = 0.0;
    for (int i = 0; i < sound::kComboCount; ++i) {
        const auto& clip = *Bank().at(sound::ComboKey(i));
        const double hz = test_audio::PeakHz(test_audio::MagnitudeSpectrum(clip.samples), clip.sampleRate);
        // Five percent is a little less than a semitone (about 5.9%). The measured pitch moves in
        // steps of about 10.8 Hz, one spectrum bin, so a much smaller rise might not show. The
        // first combo only has to be above 0 Hz.
        EXPECT_GT(hz, previous * 1.05) << "combo " << i;
        previous = hz;
    }
}

TEST(ProceduralSounds, PraiseGrowsWithTheLinesCleared) {
    double previous = 0.0;
    // Two to five lines have a praise sound each. Six or more reuse the one for five, so going
    // further would compare a clip with itself and fail.
    for (int lines = 2; lines <= 5; ++lines) {
        const auto& clip = *Bank().at(std::string(sound::PraiseKey(lines)));
        EXPECT_GT(clip.Length(), previous) << lines << " lines";
        previous = clip.Length();
    }
}

TEST(ProceduralSounds, GenerationIsDeterministic) {
    const SoundBank again = ProceduralSounds::Generate();
    // The sizes are compared first; with equal sizes, looking up every key of one bank in the
    // other also rules out extra keys.
    ASSERT_EQ(again.size(), Bank().size());
    for (const auto& [key, clip] : Bank()) EXPECT_EQ(again.at(key)->samples, clip->samples) << key;
}

TEST(ProceduralSounds, GetReturnsClipsByKeyAndNullOtherwise) {
    const ProceduralSounds sounds;
    EXPECT_EQ(sounds.Clips().size(), ProceduralSounds::Keys().size());
    ASSERT_NE(sounds.Get(sound::kPut), nullptr);
    EXPECT_EQ(sounds.Get(sound::kPut)->name, "kPut");
    EXPECT_EQ(sounds.Get("kNoSuchSound"), nullptr);
}

TEST(SoundKeys, MapGameEventsToKeys) {
    EXPECT_EQ(sound::ComboKey(0), "kCombo0");
    EXPECT_EQ(sound::ComboKey(9), "kCombo9");
    // An index outside 0 to 9 is clamped to the nearer end, so -2 gives the first combo sound and
    // 25 the last.
    EXPECT_EQ(sound::ComboKey(-2), "kCombo0");
    EXPECT_EQ(sound::ComboKey(25), "kCombo9");
    const std::vector<std::pair<int, std::string_view>> praise = {{0, ""},
                                                                  {1, ""},
                                                                  {2, "kEffectGood"},
                                                                  {3, "kEffectGreat"},
                                                                  {4, "kEffectPerfect"},
                                                                  {5, "kEffectAmazing"},
                                                                  {8, "kEffectAmazing"}};
    for (auto [lines, key] : praise) EXPECT_EQ(sound::PraiseKey(lines), key) << lines << " lines";
}
