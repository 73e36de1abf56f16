/*
 * Builds the game's sounds in memory from small recipes and serves them by key. Each recipe fills
 * a fresh Bus with layers placed by start time in seconds, through helpers such as Ping, Pad and
 * Horn or straight through the synth calls, then hands the bus to ToClip for levelling, trimming
 * and fades. Generate runs the recipes and the music loop and files each clip under its own name.
 * Keys lists the same names without any synthesis, so a sound added to one must be added to the
 * other.
 */
#include "app/sounds/ProceduralSounds.h"

#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "app/sounds/MusicLoop.h"
#include "app/sounds/SoundKeys.h"
#include "app/sounds/Synth.h"

namespace app {
namespace {
using namespace synth;

// Everything sits in C major so overlapping sounds and the music agree.
constexpr std::array<int, 10> kComboScale{72, 74, 76, 79, 81, 84, 86, 88, 91, 93};  // C5 pentatonic up

// `decay` is the ring's time constant and `length` the total time. AddBell takes the release out
// of `length`, so a 0.6 s ping holds for 0.48 s and fades for 0.12 s.
void Ping(Bus& bus, double start, int midi, float amp, double decay, double length, float brightness = 1.0f) {
    AddBell(bus, Bell{start, NoteHz(midi), amp, decay, length, brightness});
}

// The envelope scales with `hold`, so the swell keeps its shape at any length. It ends after hold
// plus release, 1.6 times `hold`: 0.25 s sounds for 0.4 s.
void Shimmer(Bus& bus, double start, double hold, float amp, uint32_t seed) {
    Noise n;
    n.start = start;
    n.hold = hold;
    n.amp = amp;
    n.env = Envelope{hold * 0.3, hold * 0.5, 0.0f, hold * 0.6};
    n.filter = Filter::kBandPass;  // an airy band, not full-range hiss
    n.cutoff = 8500.0;
    n.q = 0.9;
    n.seed = seed;
    AddNoise(bus, n);
}

// Soft sustained chord under stingers: triangles with a slow vibrato so they don't sound static.
void Pad(Bus& bus, double start, double hold, std::initializer_list<int> notes, float amp) {
    int i = 0;
    for (int midi : notes) {
        Tone t;
        t.start = start;
        t.hold = hold;
        t.freq = NoteHz(midi);
        t.amp = amp;
        t.wave = Wave::kTriangle;
        t.env = Envelope{0.03, hold * 0.8, 0.4f, hold * 0.8};
        t.vibratoHz = 5.0;
        t.vibratoCents = 5.0;
        // Staggered start phases (0, 0.21, 0.42 cycles and so on) keep the chord's notes from
        // stacking into one peak at the onset.
        t.phase = 0.21 * i++;
        AddTone(bus, t);
    }
}

// Brass-like FM note: a bright, buzzy onset that mellows as the index decays.
void Horn(Bus& bus, double start, double hold, int midi, float amp, double vibrato = 0.0) {
    Tone t;
    t.start = start;
    t.hold = hold;
    t.freq = NoteHz(midi);
    t.amp = amp;
    t.env = Envelope{0.018, 0.25, 0.65f, 0.12};
    // Ratio 1 puts the FM sidebands on multiples of the note's own pitch, so the buzz stays in
    // tune. The index falls from 2.4 to about 0.88 in 0.35 s.
    t.fmRatio = 1.0;
    t.fmIndex = 2.4f;
    t.fmDecay = 0.35;
    // `vibrato` is a depth in cents; zero also zeroes the rate, and RenderTone then skips its
    // vibrato step.
    t.vibratoHz = vibrato > 0.0 ? 5.5 : 0.0;
    t.vibratoCents = vibrato;
    AddTone(bus, t);
}

// The pitch drops from 640 to 380 Hz in 35 ms and stays there until hold plus release end at 80
// ms.
engine::AudioClipRef Btn() {
    Bus bus;
    Tone body;
    body.hold = 0.055;
    body.freq = 640.0;
    body.freqEnd = 380.0;
    body.sweep = 0.035;
    body.amp = 0.8f;
    body.env = Envelope{0.0012, 0.022, 0.0f, 0.025};
    AddTone(bus, body);
    // Copying `body` keeps its sweep time and envelope, so the two glides stay exactly an octave
    // apart.
    Tone upper = body;
    upper.freq *= 2.0;
    upper.freqEnd *= 2.0;
    upper.amp = 0.12f;
    upper.wave = Wave::kTriangle;
    AddTone(bus, upper);
    // A 9 ms noise burst gives the onset its tick; the zero after the 3200 Hz cutoff means no
    // filter sweep.
    AddNoise(bus, Noise{0.0, 0.003, 0.12f, Envelope{0.0005, 0.002, 0.0f, 0.006}, Filter::kBandPass, 3200.0,
                        0.0, 1.5, 11});
    return ToClip(std::string(sound::kBtn), std::move(bus), Finish{0.7f, 0.001, 0.006});
}

// The blip glides up a fifth, from 880 to about 1319 Hz, in 45 ms.
engine::AudioClipRef Catch() {
    Bus bus;
    Tone blip;
    blip.hold = 0.065;
    blip.freq = NoteHz(81);
    blip.freqEnd = NoteHz(88);
    blip.sweep = 0.045;
    blip.amp = 0.7f;
    blip.env = Envelope{0.002, 0.05, 0.0f, 0.03};
    AddTone(bus, blip);
    Tone sparkle = blip;
    sparkle.freq *= 2.0;
    sparkle.freqEnd *= 2.0;
    sparkle.amp = 0.12f;
    // Half the decay of `blip`, so the octave layer dies first and only the onset is bright.
    sparkle.env.decay = 0.025;
    AddTone(bus, sparkle);
    return ToClip(std::string(sound::kCatch), std::move(bus), Finish{0.6f, 0.0015, 0.008});
}

engine::AudioClipRef Put() {
    Bus bus;
    Tone body;
    body.hold = 0.11;
    body.freq = 215.0;
    body.freqEnd = 140.0;
    body.sweep = 0.03;
    body.amp = 0.9f;
    body.env = Envelope{0.001, 0.035, 0.0f, 0.04};
    AddTone(bus, body);
    // Inharmonic wood modes dying fast give the knock its "wooden" colour.
    for (auto [hz, amp, decay] :
         std::array<std::tuple<double, float, double>, 2>{{{560.0, 0.35f, 0.025}, {1230.0, 0.18f, 0.012}}}) {
        Tone mode;
        mode.hold = 0.09;
        mode.freq = hz;
        mode.amp = amp;
        // The 1230 Hz mode reaches the -80 dB limit at about 0.111 s, so its envelope ends there
        // and not at the full 0.12 s of hold plus release.
        mode.env = Envelope{0.0008, decay, 0.0f, 0.03};
        AddTone(bus, mode);
    }
    AddNoise(bus, Noise{0.0, 0.005, 0.35f, Envelope{0.0005, 0.004, 0.0f, 0.01}, Filter::kBandPass, 1800.0,
                        0.0, 0.8, 23});
    return ToClip(std::string(sound::kPut), std::move(bus), Finish{0.85f, 0.001, 0.01});
}

engine::AudioClipRef NewGame() {
    Bus bus;
    constexpr std::array<int, 4> kArp{72, 76, 79, 84};
    for (std::size_t i = 0; i < kArp.size(); ++i) {
        const bool last = i + 1 == kArp.size();
        Ping(bus, 0.07 * static_cast<double>(i), kArp[i], last ? 0.42f : 0.34f, last ? 0.4 : 0.25,
             last ? 0.9 : 0.6);
    }
    // Struck together with the last arpeggio note, at 3 * 0.07 = 0.21 s; a new spacing must move
    // this one too.
    Ping(bus, 0.21, 91, 0.1f, 0.2, 0.5);
    Shimmer(bus, 0.18, 0.25, 0.035f, 5);
    return ToClip(std::string(sound::kNewGame), std::move(bus), Finish{0.8f});
}

// Pitch climbs the scale with the combo; layers join as the combo grows.
engine::AudioClipRef Combo(int index) {
    // `index` must lie in 0 to 9: it goes unchecked into kComboScale, and ComboKey clamps only the
    // name. Raising kComboCount therefore needs more scale entries as well.
    Bus bus;
    const int root = kComboScale[static_cast<std::size_t>(index)];
    const double length = 0.8 + 0.05 * index;
    Ping(bus, 0.0, root, 0.55f, 0.32 + 0.02 * index, length, 1.0f + 0.05f * index);
    // Sparkle: two quick high pings (octave, twelfth) right after the strike.
    Ping(bus, 0.03, root + 12, 0.1f, 0.08, 0.3);
    Ping(bus, 0.065, root + 19, 0.07f, 0.07, 0.3);
    if (index >= 2) Ping(bus, 0.05, root + (index % 2 == 0 ? 4 : 3), 0.22f, 0.3, length - 0.05);
    // The thresholds add up: index 5 has this pad but not the run below, while index 9 has every
    // layer.
    if (index >= 4) Pad(bus, 0.0, 0.35, {root - 12}, 0.12f);
    if (index >= 6) {
        // The run sits 12, 16 and 19 semitones above the root; the last step takes one off to turn
        // 8 into 7.
        for (int k = 0; k < 3; ++k)
            Ping(bus, 0.09 + 0.028 * k, root + 12 + 4 * k - (k == 2 ? 1 : 0), 0.09f, 0.1, 0.35);
    }
    // The seed follows the index, so steps 8 and 9 get different noise.
    if (index >= 8) Shimmer(bus, 0.02, 0.35, 0.05f, 100u + static_cast<uint32_t>(index));
    return ToClip(sound::ComboKey(index), std::move(bus), Finish{0.8f});
}

// A rising fourth, G5 to C6, with the pad entering on the second note to support the landing.
engine::AudioClipRef EffectGood() {
    Bus bus;
    Ping(bus, 0.0, 79, 0.4f, 0.25, 0.6);
    Ping(bus, 0.09, 84, 0.5f, 0.38, 0.75);
    Pad(bus, 0.09, 0.25, {60, 67}, 0.05f);
    return ToClip(std::string(sound::kEffectGood), std::move(bus), Finish{0.8f});
}

engine::AudioClipRef EffectGreat() {
    Bus bus;
    constexpr std::array<int, 3> kArp{76, 79, 84};
    for (std::size_t i = 0; i < kArp.size(); ++i)
        Ping(bus, 0.08 * static_cast<double>(i), kArp[i], 0.42f, 0.3, 0.8);
    // Joins the last arpeggio note at 0.16 s. The pad starts 0.02 s sooner, so most of its 0.03 s
    // attack is over by then.
    Ping(bus, 0.16, 88, 0.16f, 0.35, 0.8);
    Pad(bus, 0.14, 0.45, {60, 67, 72}, 0.07f);
    Shimmer(bus, 0.16, 0.3, 0.03f, 7);
    return ToClip(std::string(sound::kEffectGreat), std::move(bus), Finish{0.85f});
}

engine::AudioClipRef EffectPerfect() {
    Bus bus;
    constexpr std::array<int, 5> kArp{72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < kArp.size(); ++i)
        Ping(bus, 0.065 * static_cast<double>(i), kArp[i], 0.38f, 0.32, 1.0);
    Ping(bus, 0.26, 91, 0.15f, 0.4, 0.9);
    Pad(bus, 0.2, 0.6, {48, 60, 64, 67}, 0.07f);
    Horn(bus, 0.22, 0.45, 72, 0.12f, 6.0);
    Shimmer(bus, 0.2, 0.45, 0.04f, 9);
    // Echo comes after the last layer because AddEcho copies what the bus holds at that moment; a
    // layer added later would stay dry.
    AddEcho(bus, 0.14, 0.25f, 0.25f, 0.4);
    return ToClip(std::string(sound::kEffectPerfect), std::move(bus), Finish{0.88f});
}

engine::AudioClipRef EffectAmazing() {
    Bus bus;
    constexpr std::array<int, 9> kRun{72, 74, 76, 79, 81, 84, 86, 88, 91};
    for (std::size_t i = 0; i < kRun.size(); ++i)
        Ping(bus, 0.045 * static_cast<double>(i), kRun[i], 0.3f, 0.2, 0.7);
    // The run's last note starts at 8 * 0.045 = 0.36 s, which leaves 0.09 s of space before the
    // chord. Bells, pad and horns are timed from `hit`, so they move with it.
    const double hit = 0.45;
    for (int midi : {84, 88, 91, 96}) Ping(bus, hit, midi, 0.3f, 0.5, 1.2, 1.2f);
    Pad(bus, hit - 0.05, 0.8, {36, 48, 55, 60, 64, 67}, 0.07f);
    Horn(bus, hit, 0.7, 60, 0.13f, 7.0);
    Horn(bus, hit, 0.7, 67, 0.1f, 7.0);
    Horn(bus, hit, 0.7, 76, 0.08f, 7.0);
    Shimmer(bus, 0.1, 0.9, 0.05f, 13);
    AddEcho(bus, 0.16, 0.3f, 0.3f, 0.4);
    return ToClip(std::string(sound::kEffectAmazing), std::move(bus), Finish{0.9f});
}

engine::AudioClipRef RefreshTopScore() {
    Bus bus;
    // "ta-ta-ta-taaa": three pick-ups into a held tonic with harmony.
    for (int i = 0; i < 3; ++i) Horn(bus, 0.13 * i, 0.08, 67, 0.22f);
    // Start time of the held chord: one more 0.13 s step after the pick-ups at 0, 0.13 and 0.26 s
    // keeps the rhythm even.
    const double hold = 0.39;
    Horn(bus, hold, 0.75, 72, 0.24f, 8.0);
    Horn(bus, hold, 0.75, 64, 0.14f, 8.0);
    Horn(bus, hold, 0.75, 67, 0.14f, 8.0);
    Horn(bus, hold, 0.75, 48, 0.16f);
    for (int k = 0; k < 3; ++k) Ping(bus, hold + 0.05 * k, 84 + 4 * k - (k == 2 ? 1 : 0), 0.16f, 0.35, 1.0);
    Shimmer(bus, hold, 0.7, 0.04f, 17);
    AddEcho(bus, 0.18, 0.22f, 0.25f, 0.5);
    return ToClip(std::string(sound::kRefreshTopScore), std::move(bus), Finish{0.9f});
}

engine::AudioClipRef GetItem() {
    Bus bus;
    constexpr std::array<int, 6> kRise{88, 91, 93, 96, 98, 100};
    // Decay grows from 0.12 to 0.22 s across the run, so the top note rings longest.
    for (std::size_t i = 0; i < kRise.size(); ++i)
        Ping(bus, 0.035 * static_cast<double>(i), kRise[i], 0.25f, 0.12 + 0.02 * static_cast<double>(i), 0.5);
    Shimmer(bus, 0.0, 0.3, 0.06f, 19);
    return ToClip(std::string(sound::kGetItem), std::move(bus), Finish{0.75f});
}

engine::AudioClipRef AddScore() {
    Bus bus;
    Tone tick;
    tick.hold = 0.022;
    tick.freq = NoteHz(96);
    tick.amp = 0.8f;
    // Hold plus release is only 34 ms, so the fades passed to ToClip are kept very short as well;
    // longer ones would eat into the tick.
    tick.env = Envelope{0.0008, 0.007, 0.0f, 0.012};
    tick.fmRatio = 1.5;
    tick.fmIndex = 0.8f;
    tick.fmDecay = 0.01;
    AddTone(bus, tick);
    return ToClip(std::string(sound::kAddScore), std::move(bus), Finish{0.45f, 0.0005, 0.004});
}

engine::AudioClipRef GameOver() {
    Bus bus;
    struct Step {
        double at;
        int midi;
        double hold;
    };
    // Falls to the relative minor for a soft, not sour, ending.
    constexpr std::array<Step, 4> kPhrase{
        {{0.0, 76, 0.25}, {0.3, 74, 0.25}, {0.6, 72, 0.25}, {0.9, 69, 0.75}}};
    for (const Step& s : kPhrase) {
        Tone t;
        t.start = s.at;
        t.hold = s.hold;
        t.freq = NoteHz(s.midi);
        t.amp = 0.32f;
        // The first three notes last 0.55 s each but the next one starts after 0.3 s, so the
        // phrase overlaps into a smooth line.
        t.env = Envelope{0.015, 0.5, 0.35f, 0.3};
        t.fmRatio = 2.0;
        t.fmIndex = 0.7f;
        t.fmDecay = 0.15;
        // Only the last note, held for 0.75 s, gets vibrato; a zero rate switches it off whatever
        // the depth.
        t.vibratoHz = s.hold > 0.5 ? 4.5 : 0.0;
        t.vibratoCents = 10.0;
        AddTone(bus, t);
        Tone under = t;
        under.freq /= 2.0;
        under.amp = 0.1f;
        under.wave = Wave::kTriangle;
        // A zero ratio sends this lower octave down AddTone's plain path; without it the copy
        // would inherit the FM of `t`.
        under.fmRatio = 0.0;
        AddTone(bus, under);
    }
    Pad(bus, 0.85, 0.8, {57, 64}, 0.06f);
    return ToClip(std::string(sound::kGameOver), std::move(bus), Finish{0.75f});
}

// Two bright metallic tones rising a fourth: a coin.
void Coin(Bus& bus, double at, float amp) {
    Tone low;
    low.start = at;
    low.hold = 0.06;
    low.freq = NoteHz(83);
    low.amp = amp;
    low.env = Envelope{0.0025, 0.2, 0.0f, 0.015};
    low.fmRatio = 2.0;
    low.fmIndex = 1.2f;
    low.fmDecay = 0.05;
    AddTone(bus, low);
    Tone high = low;
    // The first tone ends at 0.06 + 0.015 = 0.075 s, exactly where the second begins, so they do
    // not overlap.
    high.start = at + 0.075;
    high.hold = 0.3;
    high.freq = NoteHz(88);
    high.env = Envelope{0.0025, 0.16, 0.0f, 0.15};
    AddTone(bus, high);
}

engine::AudioClipRef GetRed() {
    Bus bus;
    Coin(bus, 0.0, 0.45f);
    for (int k = 0; k < 3; ++k) Ping(bus, 0.12 + 0.055 * k, 100 + 2 * k, 0.08f, 0.08, 0.3);
    return ToClip(std::string(sound::kGetRed), std::move(bus), Finish{0.8f});
}

engine::AudioClipRef RedFly() {
    Bus bus;
    Noise whoosh;
    whoosh.hold = 0.3;
    whoosh.amp = 0.8f;
    // The long attack makes the noise swell for 0.22 s, while the band climbs from 350 to 3200 Hz
    // across the whole 0.4 s.
    whoosh.env = Envelope{0.22, 0.2, 0.3f, 0.1};
    whoosh.filter = Filter::kBandPass;
    whoosh.cutoff = 350.0;
    whoosh.cutoffEnd = 3200.0;
    whoosh.q = 1.4;
    whoosh.seed = 29;
    AddNoise(bus, whoosh);
    Tone air;
    air.hold = 0.3;
    air.freq = 300.0;
    air.freqEnd = 900.0;
    air.sweep = 0.3;
    air.amp = 0.06f;
    air.env = Envelope{0.2, 0.2, 0.3f, 0.1};
    AddTone(bus, air);
    // The landing falls inside the whoosh's release (0.3 to 0.4 s), so no gap opens between flight
    // and coin.
    const double land = 0.36;
    AddNoise(bus, Noise{land, 0.004, 0.2f, Envelope{0.0005, 0.003, 0.0f, 0.01}, Filter::kBandPass, 2500.0,
                        0.0, 1.0, 31});
    Coin(bus, land, 0.4f);
    return ToClip(std::string(sound::kRedFly), std::move(bus), Finish{0.8f});
}
}  // namespace

// The registry's silent bank is built from this list alone, so a key left out here would exist
// only in audible runs.
const std::vector<std::string>& ProceduralSounds::Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (std::string_view key : {sound::kBtn, sound::kCatch, sound::kPut, sound::kNewGame})
            k.emplace_back(key);
        for (int i = 0; i < sound::kComboCount; ++i) k.push_back(sound::ComboKey(i));
        for (std::string_view key :
             {sound::kEffectGood, sound::kEffectGreat, sound::kEffectPerfect, sound::kEffectAmazing,
              sound::kRefreshTopScore, sound::kGetItem, sound::kAddScore, sound::kGameOver, sound::kGetRed,
              sound::kRedFly, sound::kMusicMain})
            k.emplace_back(key);
        return k;
    }();
    return keys;
}

SoundBank ProceduralSounds::Generate() {
    SoundBank bank;
    // emplace keeps the first clip on a duplicate name, so each recipe needs its own key.
    auto put = [&bank](engine::AudioClipRef clip) { bank.emplace(clip->name, std::move(clip)); };
    put(Btn());
    put(Catch());
    put(Put());
    put(NewGame());
    for (int i = 0; i < sound::kComboCount; ++i) put(Combo(i));
    put(EffectGood());
    put(EffectGreat());
    put(EffectPerfect());
    put(EffectAmazing());
    put(RefreshTopScore());
    put(GetItem());
    put(AddScore());
    put(GameOver());
    put(GetRed());
    put(RedFly());
    put(RenderMusicLoop(std::string(sound::kMusicMain)));
    return bank;
}

engine::AudioClipRef ProceduralSounds::Get(std::string_view key) const {
    // The bank's std::less<> comparator lets find take the string_view without building a
    // temporary string.
    auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace app
