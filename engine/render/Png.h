#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Writes a straight-alpha RGBA PNG; false (and a log line) on failure.
bool SavePng(const Image& image, const std::string& path);

// Decodes any format SDL2_image reads (PNG, JPEG, ...) into RGBA8. Null (and a log line) when the data is
// not an image, is corrupt, or is unreasonably large.
std::shared_ptr<Image> LoadImageFile(const std::string& path);
std::shared_ptr<Image> LoadImageMemory(const void* data, size_t size);

}  // namespace engine
