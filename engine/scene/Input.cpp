#include "engine/scene/Input.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"

namespace engine {

void Input::QueuePointer(PointerPhase phase, Vec2 screen) {
    queue_.push_back({phase, screen});
}

GameObject* Input::HitCollider(Vec2 screen) {
    Engine& engine = Engine::Current();
    cameras_.clear();
    for (Camera* cam : engine.cameras())
        if (cam->isActiveAndEnabled() && !cam->gameObject()->IsDestroyed()) cameras_.push_back(cam);
    // Highest depth first; among equal depths, scene order.
    std::sort(cameras_.begin(), cameras_.end(), [&engine](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        return engine.SceneOrder(a->gameObject()) < engine.SceneOrder(b->gameObject());
    });
    for (Camera* cam : cameras_) {
        const Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        BoxCollider2D* best = nullptr;
        float bestZ = 0;
        for (BoxCollider2D* box : engine.colliders()) {
            if (!box->isActiveAndEnabled() || box->gameObject()->IsDestroyed() ||
                !(cam->cullingMask & (1 << box->gameObject()->layer())))
                continue;
            if (!box->OverlapPoint(world)) continue;
            const float z = box->transform()->position().z;
            // Nearest to the camera wins; among equals the one later in scene order (drawn on top).
            if (!best || z < bestZ ||
                (z == bestZ &&
                 engine.SceneOrder(box->gameObject()) > engine.SceneOrder(best->gameObject()))) {
                best = box;
                bestZ = z;
            }
        }
        if (best) return best->gameObject();
    }
    return nullptr;
}

namespace {
// Pointer phases go to every active component of the object, by index: a hook may add components.
void Send(GameObject* obj, void (Component::*hook)()) {
    if (!obj) return;
    const auto& list = obj->components();
    for (std::size_t i = 0, n = list.size(); i < n && i < list.size(); ++i)
        if (Component* c = list[i].get(); c->isActiveAndEnabled()) (c->*hook)();
}
}  // namespace

void Input::Dispatch() {
    backKeyDown_ = std::exchange(backKeyQueued_, false);
    downThisFrame_ = false;
    // Swapped with a kept buffer: events queued by the handlers wait for the next frame.
    dispatching_.swap(queue_);
    queue_.clear();
    auto send = [](GameObject* obj, void (Component::*hook)()) { Send(obj, hook); };
    for (const Event& e : dispatching_) {
        position_ = e.screen;
        switch (e.phase) {
            case PointerPhase::Down:
                held_ = true;
                if (!downThisFrame_) downPosition_ = e.screen;
                downThisFrame_ = true;
                uiPressed_ = ui_ && ui_->PointerDown(e.screen);
                if (!uiPressed_) {
                    pressed_ = HitCollider(e.screen);
                    send(pressed_.get(), &Component::OnMouseDown);
                }
                break;
            case PointerPhase::Move:
                if (held_ && uiPressed_ && ui_) ui_->PointerDrag(e.screen);
                break;
            case PointerPhase::Up:
                if (!held_) break;
                held_ = false;
                if (uiPressed_) {
                    if (ui_) ui_->PointerUp(e.screen);
                    uiPressed_ = false;
                } else {
                    // A drag frame first so the release sees the final position.
                    send(pressed_.get(), &Component::OnMouseDrag);
                    send(pressed_.get(), &Component::OnMouseUp);
                    pressed_.reset();
                }
                break;
        }
    }
    if (held_ && !uiPressed_) send(pressed_.get(), &Component::OnMouseDrag);
}

}  // namespace engine
