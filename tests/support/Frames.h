#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Png.h"

// A frame's real pixels as a test reads them; kept as NAME.png when BP_SCREENSHOT_DIR names a directory, so
// a failing picture can be looked at.
inline engine::Image KeptFrame(engine::Image frame, const std::string& name) {
    if (const char* dir = std::getenv("BP_SCREENSHOT_DIR"); dir && *dir)
        engine::SavePng(frame, (std::filesystem::path(dir) / (name + ".png")).string());
    return frame;
}

// Perceived brightness of a pixel, 0 to 255.
inline int Luma(engine::Rgba8 p) {
    return (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
}
