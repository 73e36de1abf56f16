#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Engine;
class Graphic;
class UiCanvas;

struct UiRaycastHit {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<UiCanvas> canvas;
};

// Routes the engine's pointer to the UI: it is the engine Input's UI handler while any canvas is active (the
// first active canvas installs it, the last one to go removes it). A press goes to the topmost raycast target
// under the pointer across the root canvases in drawing order; handlers are found as PointerEvents.h
// describes.
class EventSystem final : public UiPointerHandler {
  public:
    // The current engine's event system, made on first use.
    static EventSystem& Current();
    // Null when none has been made for the current engine.
    static EventSystem* Existing();
    ~EventSystem() override;

    // Distance before a press becomes a drag, in pixels of a 1280-pixel-tall screen (scaled to the screen).
    float dragThreshold = 10;

    void AddCanvas(UiCanvas* canvas);
    void RemoveCanvas(UiCanvas* canvas);
    // Visible root canvases, topmost first: overlays above camera canvases, then by camera depth, then by
    // sorting order, then the later registered.
    const std::vector<UiCanvas*>& CanvasesTopmostFirst();

    std::optional<UiRaycastHit> Raycast(Vec2 screen);
    // Whether the engine's pointer position is over a raycast target.
    bool IsPointerOverUI();

    bool pointerPressed() const { return pressed_; }
    const PointerEventData& pointer() const { return data_; }

    bool IsOverUI(Vec2 screen) override;
    bool PointerDown(Vec2 screen) override;
    void PointerDrag(Vec2 screen) override;
    void PointerUp(Vec2 screen) override;

  private:
    EventSystem() = default;
    void Bind();
    void Install();
    void Uninstall();
    void SetHovered(GameObject* obj);
    void EndPress(Vec2 screen, bool allowClick);

    Engine* engine_ = nullptr;
    bool installed_ = false;
    std::vector<Ref<UiCanvas>> canvases_;
    std::vector<UiCanvas*> sorted_;
    PointerEventData data_;
    Ref<GameObject> clickTarget_;
    bool pressed_ = false;
};

}  // namespace engine
