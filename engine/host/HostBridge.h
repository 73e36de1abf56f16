#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostBackend.h"
#include "engine/host/HostMessageQueue.h"

namespace engine {

class Engine;

// The engine's door to the host layer: static calls into named host classes through the installed backend,
// and the host's messages delivered to scene objects by name and method, on the main thread between
// frames. Without a backend installed it behaves as the desktop editor does (no host).
class HostBridge {
  public:
    HostBridge();
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Replaces the backend; the previous one is dropped (its pending messages stay queued).
    void SetBackend(std::unique_ptr<HostBackend> backend);
    HostBackend& backend() { return *backend_; }
    HostPlatform platform() const { return backend_->Platform(); }

    HostResult CallStatic(std::string_view className, std::string_view method, HostArgs args = {},
                          HostReturn returns = HostReturn::Void);
    HostResult CallStatic(std::string_view className, std::string_view method,
                          std::initializer_list<HostArg> args, HostReturn returns = HostReturn::Void) {
        return CallStatic(className, method, HostArgs(args.begin(), args.size()), returns);
    }

    // Any thread: the message waits for the start of the next frame.
    void Post(HostMessage message) { queue_->Post(std::move(message)); }
    const std::shared_ptr<HostMessageQueue>& queue() const { return queue_; }

    // Main thread, at the start of a frame: lets the backend advance, then delivers every queued message.
    // Messages posted while delivering wait for the next frame.
    void BeginFrame(float unscaledSeconds);
    void DeliverMessages();

  private:
    void Deliver(const HostMessage& message);

    std::shared_ptr<HostMessageQueue> queue_;
    std::unique_ptr<HostBackend> backend_;
    std::vector<HostMessage> delivering_;
    bool inDelivery_ = false;
};

}  // namespace engine
