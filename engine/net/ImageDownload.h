#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine::net {

// Downloads and decodes an image (any format the image decoder reads). Addresses often come from the server
// (avatars), so only http and https are followed, with a few redirects and a size cap. `onDone` runs on the
// main thread with the image, or with null and the reason.
void DownloadImage(const std::string& url,
                   std::function<void(std::shared_ptr<Image> image, const std::string& error)> onDone);

inline constexpr std::size_t kMaxImageBytes = 4u << 20;

}  // namespace engine::net
