#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Drags `content` around inside `viewport` (this node when not set; given a RectMask if it has none, so the
// content is clipped). Elastic edges pull overscrolled content back, Clamped stops it at the edges; released
// content coasts with inertia. Runs on unscaled time. Subclasses (a pager, a list) override the drag hooks
// and call the base. The viewport needs a raycast target (an image, transparent if need be) to take presses.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after a second
    Event<Vec2> onValueChanged;       // the normalized position
    Event<const PointerEventData&> beginDrag;
    Event<const PointerEventData&> endDrag;

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v);
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0..1 per axis: 0 is the left / bottom edge of the content in view, 1 the right / top edge.
    Vec2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

  protected:
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform* ViewRect();
    // Content and view rects in the viewport's local space (content smaller than the view grows to it,
    // about the content's pivot).
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds_{};
    Rect contentBounds_{};

  private:
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    bool PointerInView(Vec2 screen, Vec2& local);

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    Rect prevView_{}, prevContent_{};
    bool hasPrev_ = false;
    Ref<RectTransform> maskedView_;
};

}  // namespace engine
