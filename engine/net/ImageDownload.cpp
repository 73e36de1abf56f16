/*
 * Fetches an image over HTTP and decodes the reply body. Both public overloads go through one
 * helper and differ in their limits and in the decode step they hand it. The helper sends the
 * request, and its completion callback reports either an image with an empty error or null with a
 * reason.
 */
#include "engine/net/ImageDownload.h"

#include "engine/net/HttpClient.h"
#include "engine/render/ImageScale.h"
#include "engine/render/Png.h"

namespace engine::net {
namespace {

using Done = std::function<void(std::shared_ptr<Image> image, const std::string& error)>;

void Download(const std::string& url, std::size_t maxBytes, int timeoutMs,
              std::function<std::shared_ptr<Image>(const std::string& body)> decode, Done onDone) {
    HttpRequest request;
    request.url = url;
    request.maxRedirects = 3;
    request.maxReplyBytes = maxBytes;
    request.timeoutMs = timeoutMs;
    request.label = "image";
    HttpClient::Current().Send(
        std::move(request), [decode = std::move(decode), onDone = std::move(onDone)](const HttpCall& call) {
            if (!onDone) return;
            const HttpResult& r = call.result();
            // Transfer errors leave here, so kNotAnImageError means that a body arrived and the
            // decode step returned null.
            if (!r.ok()) return onDone(nullptr, r.error);
            auto image = decode(r.body);
            if (!image) return onDone(nullptr, kNotAnImageError);
            onDone(std::move(image), {});
        });
}

}  // namespace

void DownloadImage(const std::string& url, Done onDone) {
    Download(
        url, kMaxImageBytes, HttpRequest{}.timeoutMs,
        [](const std::string& body) { return LoadImageMemory(body.data(), body.size()); }, std::move(onDone));
}

void DownloadImage(const std::string& url, const ImageDownloadLimits& limits, Done onDone) {
    // Copied out so that the decode lambda owns its values and does not refer to `limits` once
    // this call returns.
    const int maxSide = limits.maxSide, fitSide = limits.fitSide;
    Download(
        url, limits.maxBytes, limits.timeoutMs,
        [maxSide, fitSide](const std::string& body) {
            return ShrinkToFit(LoadImageMemoryLimited(body.data(), body.size(), maxSide), fitSide);
        },
        std::move(onDone));
}

}  // namespace engine::net
