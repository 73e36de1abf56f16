#pragma once
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Handle to a long-lived playback source (music or a looping clip). 0 is never a valid voice.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Plays sounds. Volumes are effective values in [0, 1] (out-of-range and NaN are clamped); the caller owns
// any per-source mute/volume policy. Unknown voice ids and null clips are ignored, never fatal.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Called once per engine frame; lets recording backends stamp plays with the frame they came in.
    virtual void BeginFrame(int64_t /*frame*/) {}

    // Fire-and-forget playback. channelGroup is a caller-defined tag: recorded by SilentBackend, unused by
    // the mixer for now.
    virtual void PlayOneShot(AudioClipRef clip, float volume, int channelGroup = 0) = 0;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId id) = 0;
    // Replacing the clip of a playing voice restarts it with the new clip.
    virtual void SetVoiceClip(VoiceId id, AudioClipRef clip) = 0;
    virtual AudioClipRef VoiceClip(VoiceId id) const = 0;
    // Takes effect on the next PlayVoice.
    virtual void SetVoiceLoop(VoiceId id, bool loop) = 0;
    // Volume and mute apply immediately, also while playing; a muted voice keeps playing silently.
    virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
    virtual void SetVoiceMute(VoiceId id, bool mute) = 0;
    // Starts the clip from its beginning (restarts if already playing).
    virtual void PlayVoice(VoiceId id) = 0;
    virtual void StopVoice(VoiceId id) = 0;
    virtual bool IsVoicePlaying(VoiceId id) const = 0;
};

// Clamps a caller volume into [0, 1]; NaN becomes 0.
inline float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace engine
