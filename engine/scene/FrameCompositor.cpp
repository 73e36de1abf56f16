/*
 * Builds the frame's draw commands from the engine's renderers, cameras and screen layers. Compose
 * first collects the shown renderers and cameras with their scene order, then sorts cameras and
 * layers. For each camera it filters and sorts the shared renderer list, turns sprites and
 * particles into screen quads, and drops those outside the screen. The member buffers are refilled
 * on every call, so Collect and the sorts must run before any drawing.
 */
#include "engine/scene/FrameCompositor.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScreenLayer.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
namespace {

Affine ToQuad(const Affine2D& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

Look LookOf(const Renderer& r) {
    return r.material ? r.material->look : Look::Normal;
}

}  // namespace

Affine2D FrameCompositor::WorldToScreen(const Camera& camera, Vec2 screen) {
    // Pixels per world unit: a screen 1080 high with orthographicSize 5 gives 1080 / 10 = 108. A
    // size of zero or less falls back to 1 and avoids a division by zero.
    const float ppu = camera.orthographicSize > 0 ? screen.y / (2 * camera.orthographicSize) : 1.0f;
    const Vec3 c = camera.transform()->position();
    // Negative d flips y. On a 1920x1080 screen at 108 pixels per unit, with the camera at the
    // origin, world (1, 1) lands at (1068, 432). The camera's rotation and scale play no part.
    return {ppu, 0, 0, -ppu, screen.x * 0.5f - c.x * ppu, screen.y * 0.5f + c.y * ppu};
}

Affine FrameCompositor::SpriteQuad(const Affine2D& view, const Affine2D& world, Vec2 size, Vec2 pivot) {
    // Quad (u right, v down) to the sprite's local space (y up), with the pivot at the origin.
    const Affine2D local{size.x, 0, 0, -size.y, -size.x * pivot.x, size.y * (1 - pivot.y)};
    // Applied right to left: quad to local, local to world, world to screen. For size 2x4 and
    // pivot (0.5, 0), quad corner (0, 0) becomes local (-1, 4), the top left, and (1, 1) becomes
    // (1, 0).
    return ToQuad(view * world * local);
}

Color FrameCompositor::Compose(Engine& engine, DrawList& out) {
    stats_ = {};
    out.Clear();
    Collect(engine);

    // std::sort is not stable, so scene order settles equal depths and keeps the draw order from
    // changing between frames.
    std::sort(cameras_.begin(), cameras_.end(), [](const CameraItem& a, const CameraItem& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
        return a.seq < b.seq;
    });
    stats_.cameras = static_cast<int>(cameras_.size());

    layers_.clear();
    // Numbers the visible layers in list order, as the tie-break for equal sorting orders.
    uint32_t layerSeq = 0;
    for (ScreenLayer* layer : engine.screenLayers())
        if (layer && layer->LayerVisible())
            layers_.push_back({layer, layer->LayerSortingOrder(), layerSeq++});
    std::sort(layers_.begin(), layers_.end(), [](const LayerItem& a, const LayerItem& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });

    const Vec2 screen = engine.screenSize();
    Color clear = Color::Black();
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        const Camera& cam = *cameras_[i].camera;
        if (!cam.clearDepthOnly) {
            // The first camera's background is returned as the clear colour and needs no
            // rectangle. A later camera paints its own over what is already drawn. If the first
            // one only clears depth, the frame clears to black.
            if (i == 0)
                clear = cam.backgroundColor;
            else
                out.Add(RectCmd{{0, 0, screen.x, screen.y}, cam.backgroundColor});
        }
        DrawCamera(cam, screen, out);
        // A layer bound to a camera that was not collected, such as a disabled one, matches no
        // pass and is not drawn.
        DrawLayers(&cam, out);
    }
    DrawLayers(nullptr, out);
    return clear;
}

namespace {
bool Shown(const Component& c) {
    return c.enabled() && c.gameObject()->activeInHierarchy() && !c.gameObject()->IsDestroyed();
}
// Among the components of one object, the order they were added in.
uint32_t IndexOnObject(const Component* c) {
    // A linear search, reached only when two renderers tie on both sorting order and scene order.
    const auto& list = c->gameObject()->components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<uint32_t>(i);
    return 0;
}
}  // namespace

void FrameCompositor::Collect(Engine& engine) {
    // The engine's lists of renderers and cameras, ordered as a walk of the scene would meet them.
    items_.clear();
    cameras_.clear();
    for (Renderer* r : engine.renderers()) {
        if (!Shown(*r)) continue;
        Kind kind;
        switch (r->rendererKind()) {
            case Renderer::Kind::Sprite:
                kind = Kind::Sprite;
                break;
            case Renderer::Kind::Particles:
                kind = Kind::Particles;
                break;
            default:
                continue;
        }
        GameObject* obj = r->gameObject();
        // Computed once here and reused by every camera that draws the item.
        Affine2D world = obj->transform()->LocalToWorld();
        if (kind == Kind::Sprite) {
            // The same product a child at the offset would have, so both draw alike to the pixel.
            const Vec2 offset = static_cast<const SpriteRenderer*>(r)->offset;
            if (offset.x != 0 || offset.y != 0) world = world * Affine2D{1, 0, -0.0f, 1, offset.x, offset.y};
        }
        items_.push_back({r, kind, world, r->sortingOrder, obj->layer(), engine.SceneOrder(obj)});
    }
    for (Camera* cam : engine.cameras())
        if (Shown(*cam)) cameras_.push_back({cam, engine.SceneOrder(cam->gameObject())});
}

void FrameCompositor::DrawCamera(const Camera& camera, Vec2 screen, DrawList& out) {
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const int layer = items_[i].layer;
        // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so the range
        // is tested first and layers outside it are not drawn. A mask of 5 draws layers 0 and 2.
        if (layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.cullingMask) >> layer) & 1u)
            order_.push_back(i);
    }
    // Sorts indices, not items, so items_ stays as collected for the next camera.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.order != y.order) return x.order < y.order;
        if (x.seq != y.seq) return x.seq < y.seq;
        return IndexOnObject(x.renderer) < IndexOnObject(y.renderer);  // two renderers on one object
    });
    const Affine2D view = WorldToScreen(camera, screen);
    for (uint32_t i : order_) {
        const Item& item = items_[i];
        // Counted for each camera that draws it, before the draw calls skip or cull anything.
        ++stats_.renderers;
        if (item.kind == Kind::Sprite)
            DrawSprite(static_cast<const SpriteRenderer&>(*item.renderer), item.world, view, screen, out);
        else
            DrawParticles(static_cast<const ParticleSystem&>(*item.renderer), item.world, view, screen, out);
    }
}

bool FrameCompositor::OnScreen(const Affine& q, Vec2 screen) {
    // The four corners of the quad, which may be rotated. The test uses their bounding box, so a
    // slanted quad just off a screen corner can still pass, but one that is visible is never
    // dropped.
    const float xs[4] = {q.tx, q.tx + q.a, q.tx + q.c, q.tx + q.a + q.c};
    const float ys[4] = {q.ty, q.ty + q.b, q.ty + q.d, q.ty + q.b + q.d};
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    if (*x1 < 0 || *y1 < 0 || *x0 > screen.x || *y0 > screen.y) {
        ++stats_.culled;
        return false;
    }
    return true;
}

void FrameCompositor::DrawSprite(const SpriteRenderer& sr, const Affine2D& world, const Affine2D& view,
                                 Vec2 screen, DrawList& out) {
    const Sprite* sprite = sr.sprite.get();
    if (!sprite || !sprite->image || sr.color.a <= 0) return;
    // The renderer's own size counts only when both sides are positive; otherwise the sprite's
    // natural size is used.
    const Vec2 size = sr.size.x > 0 && sr.size.y > 0 ? sr.size : sprite->WorldSize();
    const Affine quad = SpriteQuad(view, world, size, sprite->pivot);
    if (!OnScreen(quad, screen)) return;
    out.Add(SpriteCmd{sprite->image, sprite->rect, quad, sr.color, LookOf(sr), std::nullopt});
    ++stats_.sprites;
}

void FrameCompositor::DrawParticles(const ParticleSystem& ps, const Affine2D& world, const Affine2D& view,
                                    Vec2 screen, DrawList& out) {
    if (!ps.isPlaying()) return;
    const Sprite& sprite = ps.sprite ? *ps.sprite : *DefaultParticleSprite();
    if (!sprite.image) return;
    const Look look = LookOf(ps);
    Particle p;
    for (int i = 0; i < ps.burstCount; ++i) {
        if (!ps.Evaluate(i, world, p) || p.color.a <= 0 || p.size.x <= 0 || p.size.y <= 0) continue;
        // Evaluate has already been given the object's transform, so the quad is built from the
        // particle's own position and rotation without applying world again. The pivot is the
        // particle's centre.
        const Affine quad =
            SpriteQuad(view, Affine2D::Trs(p.position, p.rotation, {1, 1}), p.size, {0.5f, 0.5f});
        if (!OnScreen(quad, screen)) continue;
        out.Add(SpriteCmd{sprite.image, sprite.rect, quad, p.color, look, std::nullopt});
        ++stats_.particles;
    }
}

void FrameCompositor::DrawLayers(const Camera* camera, DrawList& out) {
    for (const LayerItem& l : layers_) {
        // Passing null selects the overlay layers. Compose has already sorted the list, so
        // filtering keeps the order.
        if (l.layer->LayerCamera() != camera) continue;
        l.layer->DrawLayer(out);
        ++stats_.layers;
    }
}

}  // namespace engine
