#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

using SoundBank = std::map<std::string, engine::AudioClipRef, std::less<>>;

// The game's sounds, synthesised once at start-up (deterministic: same samples every run).
class ProceduralSounds {
  public:
    ProceduralSounds() : clips_(Generate()) {}

    // Every key in the bank, music included (see app/sounds/SoundKeys.h).
    static const std::vector<std::string>& Keys();
    static SoundBank Generate();

    const SoundBank& Clips() const { return clips_; }
    // Null for an unknown key.
    engine::AudioClipRef Get(std::string_view key) const;

  private:
    SoundBank clips_;
};

}  // namespace app
