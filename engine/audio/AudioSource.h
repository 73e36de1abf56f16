#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

// A player on a scene object: one clip that can loop (music), plus overlapping one-shots. A muted source
// keeps playing silently, so unmuting makes the current clip audible at once.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    bool loop = false;

    bool mute() const { return mute_; }
    void SetMute(bool m);
    float volume() const { return volume_; }
    void SetVolume(float v);

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);

  protected:
    void OnDestroy() override;

  private:
    VoiceId Voice();
    VoiceId voice_ = kNoVoice;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace engine
