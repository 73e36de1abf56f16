/*
 * Downloads an image inside a routine run by the manager: LoadTexture starts it, the download
 * callback fills a shared record, and the routine polls that record before calling successCall.
 */
#include "framework/time/WebRequestManager.h"

#include "engine/Engine.h"
#include "engine/net/ImageDownload.h"
#include "framework/core/Debugger.h"

namespace TarnFramework {
namespace {
struct Download {
    bool done = false;
    std::shared_ptr<engine::Image> image;
    std::string error;
};
}  // namespace

void WebRequestManager::LoadTexture(const std::string& url,
                                    std::function<void(std::shared_ptr<engine::Image>)> successCall) {
    engine::Engine::Current().StartRoutine(this, LoadTextureRoutine(url, std::move(successCall)));
}

// The address and callback are taken by value because the routine outlives the LoadTexture call
// that supplied them.
engine::Routine WebRequestManager::LoadTextureRoutine(
    std::string url, std::function<void(std::shared_ptr<engine::Image>)> successCall) {
    if (url.empty()) co_return;
    // Shared with the download callback, so a callback that arrives after the routine has gone
    // still writes to live memory.
    const auto download = std::make_shared<Download>();
    engine::net::DownloadImage(url,
                               [download](std::shared_ptr<engine::Image> image, const std::string& error) {
                                   download->done = true;
                                   download->image = std::move(image);
                                   download->error = error;
                               });
    engine::WaitUntil finished{[download] { return download->done; }};
    co_await std::move(finished);
    // A null image is what marks failure; successCall is then not called.
    if (!download->image) {
        Debugger::Log(download->error);
        co_return;
    }
    if (successCall) successCall(download->image);
}

}  // namespace TarnFramework
