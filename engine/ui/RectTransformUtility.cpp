/*
 * Maps screen points into a node's local space by inverting its matrix to the screen, and builds
 * the world-space and containment queries on that one conversion. Failure is reported through the
 * return value, and the output argument is then left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screen, Camera*,
                                                              Vec2& local) {
    if (!rect || !uimath::Finite(screen)) return false;
    const Affine2D m = rect->LocalToScreen();
    // A node scaled to zero on an axis has determinant 0 and no inverse. Writing the test negated
    // also rejects NaN.
    if (!(std::fabs(m.a * m.d - m.b * m.c) > 1e-12f)) return false;
    const Vec2 p = m.Inverse().Apply(screen);
    if (!uimath::Finite(p)) return false;
    local = p;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vec2 screen, Camera* cam,
                                                              Vec3& world) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    // The conversion above laid the node out, so its Transform is up to date by now.
    world = rect->transform()->TransformPoint({local.x, local.y, 0});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vec2 screen, Camera* cam) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect->rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(Camera* cam, Vec3 world) {
    return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

std::optional<Vec2> FindUiObjectScreenCenter(GameObject* obj) {
    if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) return std::nullopt;
    auto* rt = obj->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    // Uses the rect's centre rather than the pivot: with pivot {0, 0} and size 100 by 40 the local
    // point is {50, 20}.
    const Vec2 c = rt->LocalToScreen().Apply(rt->rect().center());
    if (!uimath::Finite(c)) return std::nullopt;
    return c;
}

}  // namespace engine
