#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// What a backend remembers about one voice, independent of any device.
struct VoiceState {
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    bool muted = false;
    bool playing = false;  // the caller wants it playing (a device may have finished it since)

    float EffectiveVolume() const { return muted ? 0.0f : volume; }
};

}  // namespace engine
