#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceState.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer. Each voice owns a reserved mixer channel so several loops can coexist; one-shots
// share a pool of channels, the oldest one giving way when all are busy. Only one instance may be open.
class SdlMixerBackend final : public AudioBackend {
  public:
    static constexpr int kVoiceChannels = 16;
    static constexpr int kOneShotChannels = 32;

    // Null (with the reason in `error`) when no device can be opened.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }

    void PlayOneShot(AudioClipRef clip, float volume, int channelGroup = 0) override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId id) override;
    void SetVoiceClip(VoiceId id, AudioClipRef clip) override;
    AudioClipRef VoiceClip(VoiceId id) const override;
    void SetVoiceLoop(VoiceId id, bool loop) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    void SetVoiceMute(VoiceId id, bool mute) override;
    void PlayVoice(VoiceId id) override;
    void StopVoice(VoiceId id) override;
    bool IsVoicePlaying(VoiceId id) const override;

  private:
    struct Voice {
        VoiceState state;
        int channel = -1;  // -1 when every voice channel was taken
    };
    struct CachedChunk {
        AudioClipRef clip;           // keeps the key's address from being reused while cached
        Mix_Chunk* chunk = nullptr;  // null when the clip failed to load
    };

    SdlMixerBackend() = default;
    Mix_Chunk* Chunk(const AudioClipRef& clip);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void ApplyVolume(const Voice& voice);

    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<bool> voiceChannelUsed_ = std::vector<bool>(kVoiceChannels, false);
    VoiceId nextVoice_ = 1;
    bool loggedNoChannel_ = false;
};

}  // namespace engine
