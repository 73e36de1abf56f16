#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class GameObject;

// The UI layer answers pointer events before the scene's colliders do.
class UiPointerHandler {
  public:
    virtual ~UiPointerHandler() = default;
    virtual bool IsOverUI(Vec2 screen) = 0;
    // Return true when the UI took the press; drag and up then go to the UI as well.
    virtual bool PointerDown(Vec2 screen) = 0;
    virtual void PointerDrag(Vec2 screen) = 0;
    virtual void PointerUp(Vec2 screen) = 0;
};

// Pointer and key input. Backends and scripts queue events; the engine dispatches them at the start of a
// frame: UI first, then the topmost 2D collider under the pointer (OnMouseDown, OnMouseDrag each held frame,
// OnMouseUp).
class Input {
  public:
    enum class PointerPhase { Down, Move, Up };

    void QueuePointer(PointerPhase phase, Vec2 screen);
    void QueueBackKey() { backKeyQueued_ = true; }

    Vec2 mousePosition() const { return position_; }
    bool pointerHeld() const { return held_; }
    // True in the frame in which the pointer went down, with where it did.
    bool pointerDown() const { return downThisFrame_; }
    Vec2 pointerDownPosition() const { return downPosition_; }
    // True in the frame in which the back key (Escape) went down.
    bool backKeyDown() const { return backKeyDown_; }

    void SetUiHandler(UiPointerHandler* handler) { ui_ = handler; }
    UiPointerHandler* uiHandler() const { return ui_; }
    bool IsPointerOverUI() const { return ui_ && ui_->IsOverUI(position_); }
    GameObject* pressedObject() const { return pressed_.get(); }

    // Called by the engine once per frame.
    void Dispatch();

  private:
    struct Event {
        PointerPhase phase;
        Vec2 screen;
    };
    GameObject* HitCollider(Vec2 screen);

    std::vector<Event> queue_;
    std::vector<Event> dispatching_;
    std::vector<Camera*> cameras_;  // scratch of HitCollider
    Vec2 position_{};
    bool held_ = false;
    bool uiPressed_ = false;
    bool backKeyQueued_ = false;
    bool backKeyDown_ = false;
    bool downThisFrame_ = false;
    Vec2 downPosition_{};
    Ref<GameObject> pressed_;
    UiPointerHandler* ui_ = nullptr;
};

}  // namespace engine
