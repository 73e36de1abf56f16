#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/RectI.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ScreenLayer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

// The root of a UI tree, drawn by the frame compositor as a screen layer while it is active. Its rect is the
// screen divided by the CanvasScaler's factor; its subtree is drawn in sibling order, children after parents,
// skipping inactive objects and disabled components. A canvas inside another UI node is drawn as part of that
// tree (it inherits the scale) and is not a layer of its own.
//
// Both modes lay out in screen space; a Camera-mode canvas is drawn with its camera's group (right after that
// camera's world) and falls back to overlay when the camera is missing or inactive.
class UiCanvas : public Component, public ScreenLayer {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;  // kept for scenes that set it; layout is in screen space either way
    int sortingOrder = 0;       // higher draws later, on top

    RectTransform* rectTransform() const { return rect_.get(); }
    // Not inside another UI node.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (from a CanvasScaler on this object; 1 without one).
    float scaleFactor() const;
    // The camera pointer events are reported against: the world camera in Camera mode, else none.
    Camera* eventCamera() const { return LayerCamera(); }
    // Increases each time the canvas registers, so canvases of equal order stack in registration order.
    uint64_t registrationSerial() const { return serial_; }

    // The root rect (pivot at the centre) and its map to screen pixels.
    Rect RootRect() const;
    Affine2D RootToScreen() const;

    // Sets the root node's rect and Transform from the screen and scale, as every read of the layout does.
    void DriveRoot();
    // Lays out the whole tree (root canvases only); drawing and hit testing use the result.
    void UpdateLayout();
    // Topmost graphic with raycastTarget under the screen point, after UpdateLayout.
    Graphic* Raycast(Vec2 screen);

    int LayerSortingOrder() const override { return sortingOrder; }
    Camera* LayerCamera() const override;
    bool LayerVisible() const override;
    void DrawLayer(DrawList& out) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void LayoutChildren(RectTransform* node);
    void DrawNode(RectTransform* node, float alpha, std::optional<RectI> clip, DrawList& out);
    Graphic* HitNode(RectTransform* node, Vec2 screen, bool blocks);
    void Unregister();

    Ref<RectTransform> rect_;
    Affine2D flip_;
    bool registered_ = false;
    uint64_t serial_ = 0;
};

}  // namespace engine
