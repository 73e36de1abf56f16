/*
 * Picks the main camera, converts between world and screen points, and computes collider bounds.
 * Both conversions put the camera position at the screen centre and share the scale from
 * PixelsPerUnit, which makes them inverses of each other. The camera's rotation plays no part in
 * them.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Camera* Camera::main() {
    // Asked every frame while dragging: keep the answer while it still holds.
    static Ref<Camera> cached;
    if (Camera* c = cached.get(); c && c->isActiveAndEnabled() && c->name() == "Main Camera") return c;
    Engine& engine = Engine::Current();
    Camera* named = nullptr;
    Camera* first = nullptr;
    uint32_t namedOrder = 0, firstOrder = 0;
    for (Camera* c : engine.cameras()) {
        if (!c->isActiveAndEnabled() || c->gameObject()->IsDestroyed()) continue;
        // The lowest scene order wins, so the choice does not follow the order of the engine's
        // camera list.
        const uint32_t order = engine.SceneOrder(c->gameObject());
        if (!first || order < firstOrder) {
            first = c;
            firstOrder = order;
        }
        if (c->name() == "Main Camera" && (!named || order < namedOrder)) {
            named = c;
            namedOrder = order;
        }
    }
    // The unnamed fallback is not cached, so a "Main Camera" that appears later is found on the
    // next call.
    if (named) cached = named;
    return named ? named : first;
}

float Camera::aspect() const {
    const Vec2 s = Engine::Current().screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A screen 1000 pixels high with a view height of 10 gives 100 pixels per unit, used for both
    // axes.
    return Engine::Current().screenSize().y / viewHeight();
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 s = Engine::Current().screenSize();
    const Vec3 c = transform()->position();
    const float ppu = PixelsPerUnit();
    // At 100 pixels per unit on a screen 800 wide, a camera at x = 2 maps world x = 3 to 500. The
    // returned z is the distance from the camera, which ScreenToWorldPoint adds back.
    return {(world.x - c.x) * ppu + s.x * 0.5f, (world.y - c.y) * ppu + s.y * 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 s = Engine::Current().screenSize();
    const Vec3 c = transform()->position();
    const float ppu = PixelsPerUnit();
    return {(screen.x - s.x * 0.5f) / ppu + c.x, (screen.y - s.y * 0.5f) / ppu + c.y, screen.z + c.z};
}

Rect BoxCollider2D::bounds() const {
    const Affine2D m = transform()->LocalToWorld();
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Rotation can make any corner the outermost, so all four are transformed: a 2 by 2 box turned
    // 45 degrees has bounds about 2.83 wide.
    const Vec2 corners[4] = {m.Apply({offset.x - hx, offset.y - hy}), m.Apply({offset.x + hx, offset.y - hy}),
                             m.Apply({offset.x - hx, offset.y + hy}),
                             m.Apply({offset.x + hx, offset.y + hy})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
