/*
 * Expresses the safe area as anchor fractions of the screen and zeroes size and offset, so the
 * node covers exactly that area of a full-screen parent.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {

void SafeAreaFitter::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    const Vec2 screen = Engine::Current().screenSize();
    if (!rt || !(screen.x > 0) || !(screen.y > 0)) return;
    const Rect safe = Engine::Current().safeArea();
    // On a screen 2000 high, a safe area from 100 to 1900 gives vertical anchors 0.05 and 0.95.
    rt->anchorMin = {uimath::Clamp01(safe.x / screen.x), uimath::Clamp01(safe.y / screen.y)};
    rt->anchorMax = {uimath::Clamp01(safe.xMax() / screen.x), uimath::Clamp01(safe.yMax() / screen.y)};
    rt->sizeDelta = {0, 0};
    if (rt->anchoredPosition() != Vec2{}) rt->SetAnchoredPosition({});
}

}  // namespace engine
