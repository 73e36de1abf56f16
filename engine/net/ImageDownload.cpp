#include "engine/net/ImageDownload.h"

#include "engine/net/HttpClient.h"
#include "engine/render/Png.h"

namespace engine::net {

void DownloadImage(const std::string& url,
                   std::function<void(std::shared_ptr<Image> image, const std::string& error)> onDone) {
    HttpRequest request;
    request.url = url;
    request.maxRedirects = 3;
    request.maxReplyBytes = kMaxImageBytes;
    request.label = "image";
    HttpClient::Current().Send(std::move(request), [onDone = std::move(onDone)](const HttpCall& call) {
        if (!onDone) return;
        const HttpResult& r = call.result();
        if (!r.ok()) return onDone(nullptr, r.error);
        auto image = LoadImageMemory(r.body.data(), r.body.size());
        if (!image) return onDone(nullptr, "not an image");
        onDone(std::move(image), {});
    });
}

}  // namespace engine::net
