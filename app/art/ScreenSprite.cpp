/*
 * Works out a pixel size from the world size or the whole view, calls the painter when that size
 * or the zoom differs from the last painting, then places the object on the pixel grid. Every
 * LateUpdate repeats this, so camera moves are followed.
 */
#include "app/art/ScreenSprite.h"

#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

void ScreenSprite::Awake() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    if (!renderer_) renderer_ = gameObject()->AddComponent<engine::SpriteRenderer>();
    // Must be read before Fit, which overwrites the position; snapping from it each time keeps
    // rounding from adding up.
    anchor_ = transform()->position();
    Fit();
}

void ScreenSprite::LateUpdate() {
    Fit();
}

void ScreenSprite::Fit() {
    engine::Camera* cam = engine::Camera::main();
    // A painter set later is picked up by the next LateUpdate.
    if (!cam || !renderer_ || !painter) return;
    const engine::Vec2 screen = engine::Engine::Current().screenSize();
    const float ppu = cam->PixelsPerUnit();
    // Written as !(ppu > 0) so that NaN is refused too.
    if (screen.x <= 0 || screen.y <= 0 || !(ppu > 0)) return;
    const engine::Vec3 c = cam->transform()->position();
    const bool cover = worldSize.x <= 0 || worldSize.y <= 0;
    const int w = static_cast<int>(std::lround(cover ? screen.x : worldSize.x * ppu));
    const int h = static_cast<int>(std::lround(cover ? screen.y : worldSize.y * ppu));
    if (w <= 0 || h <= 0) return;
    if (w != width_ || h != height_ || ppu != ppu_) {
        width_ = w;
        height_ = h;
        ppu_ = ppu;
        renderer_->sprite = art::MakeSprite(gameObject()->name(), painter(w, h), ppu);
        renderer_->size = {w / ppu, h / ppu};
        ++paints_;
    }
    renderer_->sortingOrder = sortingOrder;
    // Put the top-left corner on a whole pixel (screen y runs down).
    const engine::Vec2 centre = cover ? c.xy() : anchor_.xy();
    // With the camera on the centre, a 721 pixel screen and w = 100 give 310.5, rounded to 311; x
    // then lies half a pixel right of the camera.
    const float left = std::round(screen.x * 0.5f + (centre.x - c.x) * ppu - w * 0.5f);
    const float top = std::round(screen.y * 0.5f - (centre.y - c.y) * ppu - h * 0.5f);
    const float x = (left + w * 0.5f - screen.x * 0.5f) / ppu + c.x;
    const float y = c.y - (top + h * 0.5f - screen.y * 0.5f) / ppu;
    transform()->SetPosition({x, y, anchor_.z});
}

}  // namespace app
