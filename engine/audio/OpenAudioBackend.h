#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Headless runs get the silent backend. Otherwise SDL_mixer; if no device opens, one log line and silence.
std::unique_ptr<AudioBackend> OpenAudioBackend(bool headless);

}  // namespace engine
