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
// For data from outside (downloads): only formats whose header declares their size are decoded (PNG, JPEG,
// GIF, BMP, WebP), each by its own decoder, and only when neither side exceeds `maxSide`, so the decoder
// never allocates more than the caller allows. Null (and a log line) otherwise.
std::shared_ptr<Image> LoadImageMemoryLimited(const void* data, size_t size, int maxSide);

}  // namespace engine
