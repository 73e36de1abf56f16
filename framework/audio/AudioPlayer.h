#pragma once
#include <string>

#include "engine/Engine.h"
#include "framework/audio/AudioClipSetting.h"

namespace TarnFramework {

// Empty base of components that pick a resource by name.
class ResSelectorBehaviour : public engine::Component {};

// Plays a keyed clip by itself when its object becomes active.
class AudioPlayer : public ResSelectorBehaviour {
  public:
    bool playOnAwake = false;
    bool delay = false;
    float delayTime = 0;
    AudioType type = AudioType::Sound;
    std::string audioName;

    void Play();

  protected:
    void OnEnable() override {
        if (playOnAwake) Play();
    }
};

}  // namespace TarnFramework
