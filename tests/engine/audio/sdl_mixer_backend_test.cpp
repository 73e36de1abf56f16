/*
 * Runs the SDL_mixer backend against real time, then checks how OpenAudioBackend chooses between
 * it and the silent one. The fixture opens one backend per test and collects log lines in a
 * vector, so tests can check that bad input is reported once or not at all. A voice is created,
 * given a clip and then played; the mixer advances on its own clock, which is why some tests sleep
 * or poll. The driver is picked through an environment variable that has to be set before the
 * backend opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/OpenAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Builds a sawtooth that climbs from 0 to 4950 and restarts every 100 samples. The length follows
// from the rate: 0.5 seconds gives 22050 samples.
AudioClipRef Tone(std::string name, double seconds) {
    AudioClip clip{std::move(name), 44100, std::vector<int16_t>(static_cast<std::size_t>(seconds * 44100))};
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<int16_t>((i % 100) * 50);
    return std::make_shared<const AudioClip>(std::move(clip));
}

// Runs against SDL's dummy driver: a real mixer and clock, no sound card.
struct SdlMixerBackendTest : ::testing::Test {
    std::vector<std::string> logLines;
    LogSink previousSink;
    std::unique_ptr<SdlMixerBackend> audio;

    void SetUp() override {
        // SDL reads this variable when its audio starts, so it has to be set before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Installed before Open, so lines logged while opening are collected too and count in the
        // tests that expect none.
        previousSink = SetLogSink([this](std::string_view l) { logLines.emplace_back(l); });
        std::string error;
        audio = SdlMixerBackend::Open(error);
        ASSERT_NE(audio, nullptr) << error;
    }
    void TearDown() override {
        // The backend closes while the sink is still in place. The sink captures this fixture, so
        // it must be replaced before the fixture is destroyed.
        audio.reset();
        SetLogSink(std::move(previousSink));
    }

    // Polls every 5 ms and gives up with false once the limit has passed, so a voice that never
    // ends fails the test instead of hanging it.
    bool WaitUntilStopped(VoiceId v, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (audio->IsVoicePlaying(v)) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};
}  // namespace

TEST_F(SdlMixerBackendTest, PlaysOneShotsBeyondTheChannelPool) {
    const AudioClipRef pop = Tone("pop", 0.5);
    // Twice as many half-second shots as there are channels are started almost at once, so the
    // pool runs out. Neither that nor the negative volume below may log anything.
    for (int i = 0; i < SdlMixerBackend::kOneShotChannels * 2; ++i) audio->PlayOneShot(pop, 0.5f, i % 3);
    audio->PlayOneShot(pop, -3.0f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SdlMixerBackendTest, LoopingVoicesCoexistAndStop) {
    const AudioClipRef music = Tone("music", 0.1);
    const AudioClipRef ambience = Tone("ambience", 0.1);
    const VoiceId a = audio->CreateVoice();
    const VoiceId b = audio->CreateVoice();
    audio->SetVoiceClip(a, music);
    audio->SetVoiceClip(b, ambience);
    audio->SetVoiceLoop(a, true);
    audio->SetVoiceLoop(b, true);
    audio->PlayVoice(a);
    audio->PlayVoice(b);
    audio->SetVoiceMute(b, true);
    audio->SetVoiceVolume(a, 0.3f);
    // Several times the clip length: looping voices are still going.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_TRUE(audio->IsVoicePlaying(a));
    EXPECT_TRUE(audio->IsVoicePlaying(b)) << "muted voices keep playing";
    EXPECT_EQ(audio->VoiceClip(a), music);

    // Stopping one voice must not touch the other, which shows that each has its own channel.
    audio->StopVoice(a);
    EXPECT_FALSE(audio->IsVoicePlaying(a));
    EXPECT_TRUE(audio->IsVoicePlaying(b));
    audio->DestroyVoice(b);
    // After DestroyVoice the id is unknown, and asking about it answers false.
    EXPECT_FALSE(audio->IsVoicePlaying(b));
}

TEST_F(SdlMixerBackendTest, NonLoopingVoiceFinishesByItself) {
    const VoiceId v = audio->CreateVoice();
    audio->SetVoiceClip(v, Tone("blip", 0.05));
    audio->PlayVoice(v);
    EXPECT_TRUE(audio->IsVoicePlaying(v));
    // Three seconds is only an upper limit for a clip of 50 ms, leaving room for a slow machine.
    EXPECT_TRUE(WaitUntilStopped(v, std::chrono::seconds(3)));
    audio->PlayVoice(v);
    EXPECT_TRUE(audio->IsVoicePlaying(v)) << "can be replayed";
}

// The empty clip is tried three times, twice as a one-shot and once on a voice, yet gives one
// line. The clip without a rate gives the other; the null clip and the unknown voice 999 give
// none.
TEST_F(SdlMixerBackendTest, BadInputIsIgnoredWithOneLogLinePerBadClip) {
    const auto empty = std::make_shared<const AudioClip>(AudioClip{"empty", 44100, {}});
    const auto noRate = std::make_shared<const AudioClip>(AudioClip{"norate", 0, {1, 2, 3}});
    audio->PlayOneShot(nullptr, 1.0f);
    audio->PlayOneShot(empty, 1.0f);
    audio->PlayOneShot(empty, 1.0f);
    audio->PlayOneShot(noRate, 1.0f);

    const VoiceId v = audio->CreateVoice();
    audio->SetVoiceClip(v, empty);
    audio->PlayVoice(v);
    EXPECT_FALSE(audio->IsVoicePlaying(v));
    audio->PlayVoice(999);
    audio->SetVoiceVolume(999, 1.0f);
    audio->StopVoice(999);
    EXPECT_FALSE(audio->IsVoicePlaying(999));
    // An assertion, because the next lines index into the vector.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("empty"), std::string::npos);
    EXPECT_NE(logLines[1].find("norate"), std::string::npos);
}

TEST_F(SdlMixerBackendTest, VoicesPastTheReservedChannelsAreSilentNotFatal) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < SdlMixerBackend::kVoiceChannels + 2; ++i) voices.push_back(audio->CreateVoice());
    // Two voices get no channel, but the shortage is logged once, not per voice.
    ASSERT_EQ(logLines.size(), 1u);
    const AudioClipRef clip = Tone("loop", 0.1);
    audio->SetVoiceClip(voices.back(), clip);
    // Looping matters here: without it, a silent answer could also mean that the short clip had
    // already ended.
    audio->SetVoiceLoop(voices.back(), true);
    audio->PlayVoice(voices.back());
    EXPECT_FALSE(audio->IsVoicePlaying(voices.back()));

    // Destroying one frees its channel for the next voice.
    audio->DestroyVoice(voices.front());
    const VoiceId fresh = audio->CreateVoice();
    audio->SetVoiceClip(fresh, clip);
    audio->SetVoiceLoop(fresh, true);
    audio->PlayVoice(fresh);
    EXPECT_TRUE(audio->IsVoicePlaying(fresh));
}

TEST_F(SdlMixerBackendTest, OnlyOneInstanceAtATime) {
    std::string error;
    EXPECT_EQ(SdlMixerBackend::Open(error), nullptr);
    EXPECT_FALSE(error.empty());
    // Destroying the first instance is what lets the next Open succeed.
    audio.reset();
    EXPECT_NE(SdlMixerBackend::Open(error), nullptr) << error;
}

TEST(OpenAudioBackendFallback, NoDeviceMeansSilentAndOneLogLine) {
    // SDL knows no driver of this name, so its audio cannot start and the fallback is taken.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const std::unique_ptr<AudioBackend> audio = OpenAudioBackend(false);
    // Restored before the assertions, since a failed ASSERT returns at once and would leave a sink
    // pointing at the dead local vector.
    SetLogSink(std::move(previous));
    // The variable belongs to the whole process, so it is set back for tests that run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "silent");
    EXPECT_EQ(lines.size(), 1u);
    // The fallback still has to accept plays like a working backend.
    audio->PlayOneShot(std::make_shared<const AudioClip>(AudioClip{"x", 44100, {1}}), 1.0f);
}

TEST(OpenAudioBackendFallback, OpensTheMixerWhenADeviceExists) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<AudioBackend> audio = OpenAudioBackend(false);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "sdl_mixer");
}
