#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask;
class UiCanvas;

// Layout of a UI node inside its parent's rect. UI space has y up and one unit per canvas pixel; a root
// canvas maps it onto the screen, so for canvases at the top of the scene the engine's world space *is*
// screen pixels from the bottom-left corner.
//
// The pivot's place is kept in the Transform's local position (the anchor reference point plus the anchored
// position), so tweens and scripts that move, scale or turn the Transform animate the UI. When the parent's
// rect changes the node follows its anchors; a local position set from outside becomes the new anchored
// position. Layout is computed when read; the canvas caches it once per pass for drawing and hit testing.
// Transforms catch up with a screen resize at the next read of the layout (at the latest when drawn).
class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of this rect
    Vec2 sizeDelta{100, 100};  // size minus the anchors' span
    // Multiplies the Transform's scale when drawing and hit testing (press feedback), leaving the scale that
    // tweens animate alone.
    float feedbackScale = 1;

    // A new active UI object under `parent`.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);
    // The object's RectTransform, added if missing; null for a null object.
    static RectTransform* Of(GameObject* obj);

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 p);
    Vec2 offsetMin();  // lower-left corner relative to the lower-left anchor
    Vec2 offsetMax();  // upper-right corner relative to the upper-right anchor
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the given distances.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // This node's rect with the pivot at the origin.
    Rect rect() const;
    Vec2 size() const {
        const Rect r = rect();
        return {r.width, r.height};
    }
    // UI local space to screen pixels (bottom-left origin), as drawn.
    Affine2D LocalToScreen();
    // Screen corners: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vec2 out[4]);
    // Corners in the engine's world space (the Transform's), same order.
    void GetWorldCorners(Vec3 out[4]);
    // Bounding box of the screen corners.
    Rect ScreenRect();

    RectTransform* parentRect() const;
    // The canvas this node is drawn by, if any.
    UiCanvas* rootCanvas() const;

    // The last layout pass of the canvas (valid right after UiCanvas::UpdateLayout).
    const Rect& cachedRect() const { return cachedRect_; }
    const Affine2D& cachedLocalToScreen() const { return cachedToScreen_; }

    // Parts of this node the canvas draws with, registered by those components.
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* group() const { return group_; }
    RectMask* mask() const { return mask_; }
    UiCanvas* canvas() const { return canvas_; }

  private:
    friend class UiCanvas;
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask;

    struct Layout {
        Rect rect;
        Affine2D toScreen;
    };
    bool IsLayoutRoot() const { return parentRect() == nullptr; }
    Rect RectIn(const Rect& parentRect) const;
    Rect ParentRectOrScreen() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    void SyncPosition(const Rect& parentRect);
    Affine2D LocalTrs() const;
    Layout ComputeLayout();
    // One step of the canvas's top-down pass.
    void LayoutUnder(const Rect& parentRect, const Affine2D& parentToScreen);

    Vec2 anchored_{};
    Vec2 written_{};  // the local position this node last wrote
    Vec2 lastRef_{};  // the anchor reference point it was written against
    bool refKnown_ = false;
    const Transform* lastParent_ = nullptr;  // the parent the reference point belongs to

    Rect cachedRect_{};
    Affine2D cachedToScreen_{};

    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    UiCanvas* canvas_ = nullptr;
};

}  // namespace engine
