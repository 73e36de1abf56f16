#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine::net {

inline constexpr std::size_t kMaxImageBytes = 4u << 20;
// The error of a download whose bytes did not decode (or were refused by the limits).
inline constexpr const char* kNotAnImageError = "not an image";

// How much a download may cost. The defaults suit pictures the game chose; addresses from outside
// (avatars) deserve tighter ones.
struct ImageDownloadLimits {
    std::size_t maxBytes = kMaxImageBytes;  // a longer reply fails
    int maxSide = 8192;                     // larger images are refused from their header, before decoding
    int fitSide = 0;                        // decoded images larger than this are shrunk to fit; 0 keeps them
    int timeoutMs = 10'000;                 // the whole transfer
};

// Downloads and decodes an image (any format the image decoder reads). Addresses often come from the server
// (avatars), so only http and https are followed, with a few redirects and a size cap. `onDone` runs on the
// main thread with the image, or with null and the reason.
void DownloadImage(const std::string& url,
                   std::function<void(std::shared_ptr<Image> image, const std::string& error)> onDone);
// The same within `limits`; only formats whose header declares their size are decoded.
void DownloadImage(const std::string& url, const ImageDownloadLimits& limits,
                   std::function<void(std::shared_ptr<Image> image, const std::string& error)> onDone);

}  // namespace engine::net
