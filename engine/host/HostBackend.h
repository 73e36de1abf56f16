#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/HostMessageQueue.h"
#include "engine/host/HostValue.h"

namespace engine {

// Where the game runs, as far as the host layer is concerned.
enum class HostPlatform {
    Editor,   // a desktop without the host layer: calls do nothing
    Android,  // the host layer answers calls and sends messages
};

// One way of reaching the host layer: none, a simulated host, or the real one through JNI.
class HostBackend {
  public:
    virtual ~HostBackend() = default;

    virtual std::string_view Name() const = 0;
    virtual HostPlatform Platform() const = 0;
    // Calls a static method of a host class. Never throws: an exception the host raised comes back in the
    // result.
    virtual HostResult CallStatic(std::string_view className, std::string_view method, HostArgs args,
                                  HostReturn returns) = 0;
    // Once per frame on the main thread, before the queued messages are delivered.
    virtual void Update(float /*unscaledSeconds*/) {}

    // The queue this backend's messages go to; set when the backend is installed.
    void Attach(std::shared_ptr<HostMessageQueue> queue) {
        queue_ = std::move(queue);
        OnAttached();
    }

  protected:
    virtual void OnAttached() {}
    // Posts a message to the game (any thread).
    void Send(std::string object, std::string method, std::string arg) {
        if (queue_) queue_->Post({std::move(object), std::move(method), std::move(arg)});
    }
    const std::shared_ptr<HostMessageQueue>& queue() const { return queue_; }

  private:
    std::shared_ptr<HostMessageQueue> queue_;
};

}  // namespace engine
