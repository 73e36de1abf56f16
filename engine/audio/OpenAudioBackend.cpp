/*
 * Chooses the sound output and never returns null: when SDL_mixer fails to open, its reason is
 * logged and a silent backend stands in, so callers need no fallback.
 */
#include "engine/audio/OpenAudioBackend.h"

#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> OpenAudioBackend(bool headless) {
    if (headless) return std::make_unique<SilentBackend>();
    std::string error;
    if (auto sdl = SdlMixerBackend::Open(error)) return sdl;
    LogLine("audio: no sound device (" + error + "); using silent audio");
    return std::make_unique<SilentBackend>();
}

}  // namespace engine
