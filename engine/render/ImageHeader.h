#pragma once
#include <cstddef>
#include <optional>

namespace engine {

enum class ImageFormat { Png, Jpeg, Gif, Bmp, Webp };

struct ImageHeaderInfo {
    ImageFormat format;
    int width = 0;
    int height = 0;
};

// The format and pixel size an encoded image declares, read from its header alone (nothing is decoded),
// so an image that would need too much memory can be refused before a decoder allocates for it. For a GIF
// the larger of the logical screen and the first frame counts. Nullopt for other formats and for headers
// that are cut short or malformed.
std::optional<ImageHeaderInfo> ReadImageHeader(const void* data, std::size_t size);

// The name SDL_image's typed loader knows the format by ("PNG", "JPG", ...).
const char* ImageFormatName(ImageFormat format);

}  // namespace engine
