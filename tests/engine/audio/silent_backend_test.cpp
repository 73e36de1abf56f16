/*
 * Checks the audio backend that makes no sound and keeps a record of plays instead. One-shots and
 * voices write to the same record, each entry stamped with the frame last given to BeginFrame, the
 * volume after clamping and muting, and a running order number. The record holds a bounded number
 * of recent entries and can be cleared, while the order and the totals keep counting. Voices keep
 * their clip, loop, volume and playing state between calls. One test covers OpenAudioBackend when
 * silence is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OpenAudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Gives the clip samples and a valid rate, so it is not a bad clip. The name is what a PlayRecord
// shows, so tests tell clips apart by it.
AudioClipRef Clip(std::string name) {
    return std::make_shared<const AudioClip>(
        AudioClip{std::move(name), 44100, std::vector<int16_t>(441, 100)});
}

struct SilentBackendTest : ::testing::Test {
    SilentBackend audio;
    AudioClipRef pop = Clip("pop");
    AudioClipRef music = Clip("music");
    AudioClipRef other = Clip("other");
};
}  // namespace

TEST_F(SilentBackendTest, RecordsOneShotsWithFrameOrderVolumeAndGroup) {
    audio.BeginFrame(3);
    audio.PlayOneShot(pop, 0.5f, 2);
    // Without a group argument the play lands in group 0, as checked below.
    audio.PlayOneShot(other, 1.0f);
    // The frame number holds for all plays until the next BeginFrame, so the two plays above share
    // frame 3.
    audio.BeginFrame(4);
    audio.PlayOneShot(pop, 0.25f, 1);

    const auto& plays = audio.Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "pop");
    EXPECT_EQ(plays[0].kind, PlayRecord::Kind::kOneShot);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[0].channelGroup, 2);
    EXPECT_EQ(plays[0].frame, 3);
    EXPECT_EQ(plays[1].clip, "other");
    EXPECT_EQ(plays[1].channelGroup, 0);
    EXPECT_EQ(plays[1].frame, 3);
    EXPECT_EQ(plays[2].frame, 4);
    EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);
    for (std::size_t i = 0; i < plays.size(); ++i) EXPECT_EQ(plays[i].order, i);

    audio.ClearPlays();
    audio.PlayOneShot(pop, 1.0f);
    ASSERT_EQ(audio.Plays().size(), 1u);
    // Three plays took the orders 0 to 2, so the first play after the clear gets 3.
    EXPECT_EQ(audio.Plays()[0].order, 3u) << "order keeps counting across clears";
}

TEST_F(SilentBackendTest, ClampsVolumes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own row: it compares false with everything, so a clamp made of plain
    // comparisons could let it through. It has to become 0, while the infinities go to the nearer
    // end of the range.
    const std::vector<std::pair<float, float>> cases = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f},
                                                        {1.0f, 1.0f},  {7.0f, 1.0f}, {nan, 0.0f},
                                                        {inf, 1.0f},   {-inf, 0.0f}};
    for (auto [in, out] : cases) {
        // Cleared on each round so that entry 0 is the play just made.
        audio.ClearPlays();
        audio.PlayOneShot(pop, in);
        ASSERT_EQ(audio.Plays().size(), 1u);
        EXPECT_FLOAT_EQ(audio.Plays()[0].volume, out) << "input " << in;
    }
    const VoiceId v = audio.CreateVoice();
    // The volume of a voice is clamped when it is set, not only when a play is recorded.
    audio.SetVoiceVolume(v, nan);
    EXPECT_FLOAT_EQ(audio.Voice(v)->volume, 0.0f);
}

TEST_F(SilentBackendTest, VoiceLifecycle) {
    const VoiceId a = audio.CreateVoice();
    const VoiceId b = audio.CreateVoice();
    EXPECT_NE(a, kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.IsVoicePlaying(a));
    EXPECT_EQ(audio.VoiceClip(a), nullptr);

    audio.SetVoiceClip(a, music);
    audio.SetVoiceLoop(a, true);
    audio.SetVoiceVolume(a, 0.6f);
    EXPECT_FALSE(audio.IsVoicePlaying(a)) << "setting a clip does not start it";
    audio.PlayVoice(a);
    EXPECT_TRUE(audio.IsVoicePlaying(a));
    EXPECT_FALSE(audio.IsVoicePlaying(b));
    EXPECT_EQ(audio.VoiceClip(a), music);
    EXPECT_TRUE(audio.Voice(a)->loop);

    // Muting keeps it playing, silently; later plays record the effective volume.
    audio.SetVoiceMute(a, true);
    EXPECT_TRUE(audio.IsVoicePlaying(a));
    // Playing a voice that is already playing adds another record, so the three PlayVoice calls
    // leave three entries.
    audio.PlayVoice(a);
    audio.SetVoiceMute(a, false);
    audio.PlayVoice(a);

    ASSERT_EQ(audio.Plays().size(), 3u);
    for (const PlayRecord& p : audio.Plays()) {
        EXPECT_EQ(p.kind, PlayRecord::Kind::kVoice);
        EXPECT_EQ(p.voice, a);
        EXPECT_EQ(p.clip, "music");
    }
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 0.0f);
    // The volume comes back as 0.6 after unmuting, so muting must not overwrite the stored volume.
    EXPECT_FLOAT_EQ(audio.Plays()[2].volume, 0.6f);

    audio.StopVoice(a);
    EXPECT_FALSE(audio.IsVoicePlaying(a));
    EXPECT_EQ(audio.VoiceClip(a), music) << "stopping keeps the clip";

    audio.DestroyVoice(a);
    EXPECT_EQ(audio.Voice(a), nullptr);
    // The remaining voice is b, untouched by the removal of a.
    EXPECT_EQ(audio.VoiceCount(), 1u);
    // A stale id kept by a caller can therefore never reach a voice made later.
    EXPECT_NE(audio.CreateVoice(), a) << "ids are not reused";
}

TEST_F(SilentBackendTest, ChangingTheClipOfAPlayingVoiceRestartsItOnlyWhenDifferent) {
    const VoiceId v = audio.CreateVoice();
    audio.SetVoiceClip(v, music);
    audio.PlayVoice(v);
    // Setting the same clip again is no restart, so the record stays at one entry.
    audio.SetVoiceClip(v, music);
    EXPECT_EQ(audio.Plays().size(), 1u);
    // A different clip starts at once on a playing voice, so a second entry appears without a
    // PlayVoice call.
    audio.SetVoiceClip(v, other);
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[1].clip, "other");

    // Taking the clip away stops the voice, and playing it afterwards neither starts it nor adds a
    // record.
    audio.SetVoiceClip(v, nullptr);
    EXPECT_FALSE(audio.IsVoicePlaying(v));
    audio.PlayVoice(v);
    EXPECT_FALSE(audio.IsVoicePlaying(v)) << "nothing to play";
    EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST_F(SilentBackendTest, IgnoresBadInput) {
    audio.PlayOneShot(nullptr, 1.0f);
    constexpr VoiceId kUnknown = 999;
    audio.SetVoiceClip(kUnknown, music);
    audio.SetVoiceLoop(kUnknown, true);
    audio.SetVoiceVolume(kUnknown, 1.0f);
    audio.SetVoiceMute(kUnknown, true);
    audio.PlayVoice(kUnknown);
    audio.StopVoice(kUnknown);
    audio.DestroyVoice(kUnknown);
    audio.PlayVoice(kNoVoice);
    EXPECT_FALSE(audio.IsVoicePlaying(kUnknown));
    EXPECT_EQ(audio.VoiceClip(kUnknown), nullptr);
    EXPECT_TRUE(audio.Plays().empty());
    // Setters given an unknown id must not create a voice for it.
    EXPECT_EQ(audio.VoiceCount(), 0u);
}

// Silence that was asked for is not a failure, so unlike the fallback for a missing device it logs
// nothing.
TEST(OpenAudioBackend, HeadlessIsSilentWithoutLogging) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const std::unique_ptr<AudioBackend> audio = OpenAudioBackend(true);
    SetLogSink(std::move(previous));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "silent");
    EXPECT_TRUE(lines.empty());
}

TEST_F(SilentBackendTest, KeepsOnlyRecentPlaysAndCountsThemAll) {
    // A long session plays without end: the record keeps the newest plays in order, within a bound.
    SilentBackend small(4);
    const VoiceId v = small.CreateVoice();
    small.SetVoiceClip(v, music);
    for (int i = 0; i < 25; ++i) {
        small.BeginFrame(i);
        small.PlayOneShot(pop, 1.0f);
        // Frames 0, 5, 10, 15 and 20 also play the voice, which makes 5 voice plays beside 25
        // one-shots, 30 in all.
        if (i % 5 == 0) small.PlayVoice(v);
        // Checked after every round, since the bound has to hold while playing and not just at the
        // end.
        ASSERT_LE(small.Plays().size(), 4u) << "after play " << i;
    }
    EXPECT_EQ(small.totalPlays(), 30u);
    EXPECT_EQ(small.oneShotPlays(), 25u);
    EXPECT_EQ(small.voicePlays(), 5u);
    const auto& kept = small.Plays();
    ASSERT_EQ(kept.size(), 4u);
    std::vector<uint64_t> orders;
    for (const PlayRecord& p : kept) orders.push_back(p.order);
    // Thirty plays take the orders 0 to 29, so the newest four are 26 to 29. They are the
    // one-shots of frames 21 to 24, because the last voice play had order 25.
    EXPECT_EQ(orders, (std::vector<uint64_t>{26, 27, 28, 29}));
    EXPECT_EQ(kept.front().clip, "pop");
    EXPECT_EQ(kept.back().frame, 24);
    small.ClearPlays();
    small.PlayOneShot(pop, 1.0f);
    ASSERT_EQ(small.Plays().size(), 1u);
    // Clearing empties the record but not the count, so the next order is 30.
    EXPECT_EQ(small.Plays()[0].order, 30u);
}
