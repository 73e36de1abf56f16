#include "engine/scene/Input.h"

#include "engine/Engine.h"
#include "engine/scene/Camera.h"

namespace engine {

void Input::QueuePointer(PointerPhase phase, Vec2 screen) {
    queue_.push_back({phase, screen});
}

GameObject* Input::HitCollider(Vec2 screen) const {
    auto cameras = Engine::Current().FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cameras) {
        if (!cam->isActiveAndEnabled()) continue;
        const Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
        BoxCollider2D* best = nullptr;
        float bestZ = 0;
        for (BoxCollider2D* box : Engine::Current().FindObjectsOfType<BoxCollider2D>()) {
            if (!box->isActiveAndEnabled() || !(cam->cullingMask & (1 << box->gameObject()->layer())))
                continue;
            if (!box->OverlapPoint(world)) continue;
            const float z = box->transform()->position().z;
            // Nearest to the camera wins; among equals the one found last (drawn on top) wins.
            if (!best || z <= bestZ) {
                best = box;
                bestZ = z;
            }
        }
        if (best) return best->gameObject();
    }
    return nullptr;
}

void Input::Dispatch() {
    backKeyDown_ = std::exchange(backKeyQueued_, false);
    downThisFrame_ = false;
    auto events = std::move(queue_);
    queue_.clear();
    auto send = [](GameObject* obj, void (Component::*hook)()) {
        if (!obj) return;
        for (auto* c : obj->GetComponents<Component>())
            if (c->isActiveAndEnabled()) (c->*hook)();
    };
    for (const Event& e : events) {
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
