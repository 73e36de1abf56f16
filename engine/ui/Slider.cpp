/*
 * Keeps a value within a range and maps it to anchors and back. Presses and drags reach DragTo,
 * which turns a screen point into a 0..1 fraction and passes it through SetNormalizedValue to Set,
 * where it is clamped, shown and announced. UpdateVisuals goes the other way, from value to fill
 * and handle, and repeats in LateUpdate to pick up fields edited directly.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

float Slider::ClampValue(float v) const {
    // minValue may exceed maxValue. std::clamp needs ordered limits, so they are sorted here,
    // while normalizedValue keeps their direction: with 10 to 0, a value of 8 gives (8 - 10) / (0
    // - 10) = 0.2.
    const float lo = std::min(Safe(minValue), Safe(maxValue)), hi = std::max(Safe(minValue), Safe(maxValue));
    v = std::clamp(Safe(v, lo), lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    const float lo = Safe(minValue), hi = Safe(maxValue);
    if (std::fabs(hi - lo) < 1e-12f) return 0;
    return Clamp01((value() - lo) / (hi - lo));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(Safe(minValue), Safe(maxValue), Clamp01(t)));
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    const bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    // Runs last, so listeners see the new value and visuals. A request that clamps to the current
    // value does not notify.
    if (changed && notify) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    // Range or direction changed through the fields.
    if (ClampValue(value_) != value_) Set(value_, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    // RightToLeft at 0.25 gives a = 0.75: the fill spans 0.75 to 1 and the handle sits at 0.75. A
    // Filled image gets the unmirrored 0.25.
    const float a = Reversed() ? 1 - t : t;
    if (RectTransform* fill = fillRect.get()) {
        if (auto* img = fill->GetComponent<UiImage>(); img && img->type == UiImage::Type::Filled) {
            img->fillAmount = t;
        } else {
            Vec2 mn{0, 0}, mx{1, 1};
            float& lo = Horizontal() ? mn.x : mn.y;
            float& hi = Horizontal() ? mx.x : mx.y;
            if (Reversed())
                lo = a;
            else
                hi = a;
            fill->SetAnchors(mn, mx);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        if (Horizontal())
            mn.x = mx.x = a;
        else
            mn.y = mx.y = a;
        handle->SetAnchors(mn, mx);
    }
}

RectTransform* Slider::ClickRect() {
    // Anchors are fractions of the parent's rect, so the pointer is measured in that same rect.
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::DragTo(Vec2 screen) {
    RectTransform* area = ClickRect();
    Vec2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, nullptr, local))
        return;
    const Rect r = area->rect();
    local = local - grabOffset_;
    const float span = Horizontal() ? r.width : r.height;
    if (!(std::fabs(span) > 1e-6f)) return;
    float t = Horizontal() ? (local.x - r.x) / span : (local.y - r.y) / span;
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = {};
    RectTransform* handle = handleRect.get();
    RectTransform* area = ClickRect();
    // A press on the handle only records its distance from the handle's centre, in the same space
    // DragTo uses, and leaves the value alone until a drag.
    if (handle && area && handle != area &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        Vec2 press, centre;
        const Vec2 centreScreen = handle->LocalToScreen().Apply(handle->rect().center());
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, nullptr, press) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(area, centreScreen, nullptr, centre))
            grabOffset_ = press - centre;
        return;
    }
    DragTo(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    DragTo(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
