#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace app {

// Length of the main music loop: four bars at 80 bpm.
inline constexpr double kMusicLoopSeconds = 12.0;

// Calm seamless loop: soft pad over Cmaj7-Am7-Fmaj7-G6, a round bass and a plucked melody with echo.
engine::AudioClipRef RenderMusicLoop(std::string name);

}  // namespace app
