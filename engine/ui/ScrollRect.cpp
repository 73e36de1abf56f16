/*
 * Scrolls a content node inside a view by moving its anchored position. UpdateBounds brings both
 * rects into the view's local space, and CalculateOffset measures from them how far the content
 * has come away from an edge. Drag events place the content relative to where the drag began;
 * LateUpdate then handles spring-back and inertia, derives the velocity while dragging, and
 * reports changes. The bounds are shared state, so they must be refreshed after the content moves
 * and before they are read.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// Critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Stops dead on the target instead of overshooting it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetVelocity(Vec2 v) {
    velocity_ = Safe(v);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) {
        viewBounds_ = contentBounds_ = {};
        return;
    }
    viewBounds_ = view->rect();
    const Affine2D viewToScreen = view->LocalToScreen();
    if (!(std::fabs(viewToScreen.a * viewToScreen.d - viewToScreen.b * viewToScreen.c) > 1e-12f)) {
        // A view collapsed to zero area has no inverse; equal bounds mean no offset and nothing to
        // scroll.
        contentBounds_ = viewBounds_;
        return;
    }
    Rect b = Bounds(viewToScreen.Inverse() * c->LocalToScreen(), c->rect());
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    const Vec2 pv = Safe(c->pivot);
    // The added space is split by the pivot. On the vertical axis, content 100 high in a view of
    // 400 with pivot.y 1 is extended 300 downwards, so its top edge stays put.
    if (b.width < viewBounds_.width) {
        b.x -= (viewBounds_.width - b.width) * pv.x;
        b.width = viewBounds_.width;
    }
    if (b.height < viewBounds_.height) {
        b.y -= (viewBounds_.height - b.height) * pv.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// Returns the correction that brings the content back to the view's edge once it has moved by
// delta. With a view from 0 to 400 and content from 50 to 1050 the offset is -50. UpdateBounds
// makes the content at least as large as the view, so both edges cannot be uncovered at once.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float mn = Min(contentBounds_, axis) + At(delta, axis);
        const float mx = Max(contentBounds_, axis) + At(delta, axis);
        if (mn > Min(viewBounds_, axis))
            At(offset, axis) = Min(viewBounds_, axis) - mn;
        else if (mx < Max(viewBounds_, axis))
            At(offset, axis) = Max(viewBounds_, axis) - mx;
    }
    return offset;
}

// Shrinks an overshoot so that it approaches viewSize however far the pointer goes: 100 over in a
// view of 400 gives about 48. The sign follows over.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // A locked axis keeps its current position whatever the caller computed.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    p = Safe(p, now);
    if (p == now) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

bool ScrollRect::PointerInView(Vec2 screen, Vec2& local) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), screen, nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!PointerInView(e.position, local)) return;
    UpdateBounds();
    // OnDrag works from these two starting points rather than adding up deltas, so rounding does
    // not build up and the content stays under the pointer.
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    beginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!PointerInView(e.position, local)) return;
    UpdateBounds();
    Vec2 pos = contentStart_ + (local - pointerStart_);
    const Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Puts the content on the edge first; elastic movement then lets part of the overshoot back
    // out. Pulled 100 too far, offset is -100, and subtracting RubberDelta's -48 leaves the
    // content about 48 past the edge in a view of 400.
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // A drag that OnBeginDrag turned down, or that disabling cut short, raises no endDrag.
    if (!dragging_) return;
    dragging_ = false;
    endDrag.Invoke(e);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Remembers the view already handled, so the mask lookup runs again only when the view
    // changes.
    if (RectTransform* view = ViewRect(); view && maskedView_.get() != view) {
        if (!view->GetComponent<RectMask>()) view->gameObject()->AddComponent<RectMask>();
        maskedView_ = view;
    }
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            float& p = At(pos, axis);
            const float off = At(offset, axis);
            if (movementType == MovementType::Elastic && off != 0) {
                // Closes the last fraction of a unit directly, so the spring comes to rest.
                if (std::fabs(off) < 0.01f) {
                    p += off;
                    v = 0;
                    continue;
                }
                p = SmoothDamp(p, p + off, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, which makes the slowdown
                // independent of frame rate: at 0.25, half a second halves the speed. Below 1 unit
                // per second the glide ends.
                v *= std::pow(Clamp01(decelerationRate), dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The bounds still describe the content before this step, so the move is passed as a
        // delta.
        if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    // Measures the drag speed against prevPosition_, so this must run before that is updated
    // below. The blend smooths jitter: a frame of 0.02 s takes 20% of the new speed, and one of
    // 0.1 s or more takes all of it.
    if (dragging_ && inertia && dt > 0) {
        const Vec2 now = c->anchoredPosition();
        const Vec2 fresh = (now - prevPosition_) * (1.f / dt);
        const float k = std::min(1.f, dt * 10);
        velocity_ = {Lerp(velocity_.x, fresh.x, k), Lerp(velocity_.y, fresh.y, k)};
    }
    const Vec2 now = c->anchoredPosition();
    if (!hasPrev_ || viewBounds_ != prevView_ || contentBounds_ != prevContent_ || now != prevPosition_) {
        // The state is stored before the callback runs, so a scroll made by the callback counts as
        // a new change on the next frame.
        hasPrev_ = true;
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
}

// 0 means the lower or left edges meet, 1 the upper or right ones. Content from -600 to 400 in a
// view from 0 to 400 hides 600 and gives 600 / 600 = 1. With nothing hidden the result is just 0
// or 1.
float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    if (!(hidden > 0.001f)) return Min(viewBounds_, axis) > Min(contentBounds_, axis) ? 1.f : 0.f;
    return (Min(viewBounds_, axis) - Min(contentBounds_, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    // The inverse of NormalizedPosition: with 600 hidden and the view starting at 0, value 1 puts
    // the content's lower edge at -600. Values outside 0 to 1 are not limited here.
    const float wantMin = Min(viewBounds_, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    const float next = At(pos, axis) + wantMin - Min(contentBounds_, axis);
    if (std::fabs(next - At(pos, axis)) <= 0.01f) return;
    At(pos, axis) = next;
    // Sets the position directly, so this also moves an axis that is locked for dragging.
    c->SetAnchoredPosition(pos);
    // Ends any glide on this axis, which would otherwise carry the content away from the requested
    // place.
    At(velocity_, axis) = 0;
    UpdateBounds();
}

}  // namespace engine
