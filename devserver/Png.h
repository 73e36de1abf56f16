#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// Encodes 8-bit RGBA pixels (rows top to bottom) as a PNG. The image data goes into stored (uncompressed)
// deflate blocks: the images are tiny and this needs no compression library.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace devserver
