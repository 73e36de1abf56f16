/*
 * Scales sprites to fit or cover an orthographic camera's view. UpdateAll hands each member to
 * AdaptSpriteRender, which chooses the side to match and multiplies the local scale by wanted size
 * over current size. As the current size is measured each time, repeated calls don't build up:
 * once the sprite fits, the factor is 1.
 */
#include "framework/screen/SpriteAdapter.h"

namespace TarnFramework {
namespace {
// The renderer's current world size (its own size times the node's scale).
engine::Vec2 WorldBounds(const engine::SpriteRenderer& r) {
    const engine::Vec2 base =
        (r.size.x > 0 && r.size.y > 0) ? r.size : (r.sprite ? r.sprite->WorldSize() : engine::Vec2{});
    const engine::Vec3 s = r.transform()->lossyScale();
    return {base.x * s.x, base.y * s.y};
}
}  // namespace

void SpriteAdapter::Awake() {
    // Replaces any Viewport set earlier with the camera on this object; without one, UpdateAll
    // does nothing.
    Viewport = GetComponent<engine::Camera>();
    UpdateAll();
}

void SpriteAdapter::UpdateAll() {
    if (!Viewport) return;
    for (const SpriteInfo& m : Members) AdaptSpriteRender(m);
    ScreenRatio = Viewport->aspect();
}

void SpriteAdapter::AdaptSpriteRender(const SpriteInfo& member) {
    engine::SpriteRenderer* r = member.Value.get();
    if (!r || !Viewport || !r->sprite) return;
    const float viewHeight = 2 * Viewport->orthographicSize;
    const float viewAspect = Viewport->aspect();
    const float viewWidth = viewHeight * viewAspect;
    const engine::Vec2 px = r->sprite->PixelSize();
    if (px.x <= 0 || px.y <= 0) return;
    const float spriteAspect = px.x / px.y;
    bool byHeight;
    switch (member.Model) {
        case EFillModel::WithHeight:
            byHeight = true;
            break;
        case EFillModel::WithWidth:
            byHeight = false;
            break;
        case EFillModel::Full:
            // Full covers the view and the default fits inside it, so they choose opposite sides.
            // For a 7.2 by 12.8 view and a sprite of aspect 0.5, Full matches the width and
            // becomes 14.4 high, while ShowAll matches the height and becomes 6.4 wide.
            byHeight = !(spriteAspect <= viewAspect);
            break;
        default:
            byHeight = spriteAspect <= viewAspect;
            break;
    }
    const engine::Vec2 bounds = WorldBounds(*r);
    const float current = byHeight ? bounds.y : bounds.x;
    // A size of zero can't be scaled up to the view and would divide by zero below.
    if (current <= 0) return;
    const float factor = (byHeight ? viewHeight : viewWidth) / current;
    r->transform()->SetLocalScale(r->transform()->localScale() * factor);
}

}  // namespace TarnFramework
