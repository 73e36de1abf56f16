#pragma once
#include <memory>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/RectI.h"

namespace engine {

struct SdlDisplayOptions {
    std::string title = "Game";
    SizeI size{450, 800};  // window size in screen units; the framebuffer may be larger on high-DPI screens
    bool vsync = true;
    bool forceSoftware = false;        // skip the hardware renderer
    std::shared_ptr<TextEngine> text;  // shared with layout code; created when null
};

// A resizable SDL window drawn with SDL_Renderer (hardware when available, else software). Returns null and
// logs "no display available: ..." when no window can be opened, so the caller can exit or go headless.
std::unique_ptr<Display> CreateSdlDisplay(const SdlDisplayOptions& options);

}  // namespace engine
