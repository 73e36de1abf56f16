/*
 * Keeps one message queue for the bridge's whole life and attaches it to whichever backend is
 * installed, so messages already waiting survive a swap. Static calls go straight out through the
 * backend, while messages come back through the queue. At the start of a frame the backend
 * advances first, and then the waiting batch is handed to the components of the named objects.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/host/HostReceiver.h"
#include "engine/host/NoHost.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

HostBridge::HostBridge()
    : queue_(std::make_shared<HostMessageQueue>()), backend_(std::make_unique<NoHost>()) {
    backend_->Attach(queue_);
}

HostBridge::~HostBridge() = default;

void HostBridge::SetBackend(std::unique_ptr<HostBackend> backend) {
    // A null argument installs NoHost, so backend_ is never null and the calls through it need no
    // check.
    backend_ = backend ? std::move(backend) : std::make_unique<NoHost>();
    backend_->Attach(queue_);
}

HostResult HostBridge::CallStatic(std::string_view className, std::string_view method, HostArgs args,
                                  HostReturn returns) {
    return backend_->CallStatic(className, method, args, returns);
}

void HostBridge::BeginFrame(float unscaledSeconds) {
    backend_->Update(unscaledSeconds);
    DeliverMessages();
}

void HostBridge::DeliverMessages() {
    if (inDelivery_) return;  // a handler that steps the engine must not deliver the rest twice
    inDelivery_ = true;
    queue_->TakeAll(delivering_);
    for (const HostMessage& m : delivering_) Deliver(m);
    delivering_.clear();
    inDelivery_ = false;
}

void HostBridge::Deliver(const HostMessage& message) {
    GameObject* target = GameObject::Find(message.object);
    if (!target) {
        LogLine("host message " + message.object + "." + message.method + ": no active object of that name");
        return;
    }
    // Receivers may add or remove components while they run; walk a snapshot that checks liveness.
    std::vector<Ref<Component>> components;
    components.reserve(target->components().size());
    for (auto& c : target->components()) components.emplace_back(c.get());
    bool handled = false;
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The call stands left of ||, so it runs even when an earlier receiver has already handled
        // the message.
        if (auto* receiver = dynamic_cast<HostReceiver*>(c))
            handled = receiver->ReceiveHostMessage(message.method, message.arg) || handled;
    }
    if (!handled)
        LogLine("host message " + message.object + "." + message.method + ": the object has no such method");
}

}  // namespace engine
