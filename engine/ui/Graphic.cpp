/*
 * Ties a graphic to its object's RectTransform, which holds one graphic: the first to wake takes
 * the place, and only that one gives it up.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/ui/UiMath.h"

namespace engine {

RectTransform* Graphic::rectTransform() {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return rect_.get();
}

void Graphic::Awake() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (rt->graphic_ && rt->graphic_ != this)
        LogLine("ui: '" + name() + "' already has a graphic; the second one is not drawn");
    else
        rt->graphic_ = this;
}

void Graphic::OnDestroy() {
    // Uses the cached rect_, because rectTransform() could add a component during destruction.
    if (RectTransform* rt = rect_.get(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color * transitionTint;
    // Only alpha is clamped here.
    c.a = uimath::Clamp01(c.a * alpha);
    return c;
}

}  // namespace engine
