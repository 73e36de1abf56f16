#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera;
class Engine;
class Renderer;
class ScreenLayer;
class ParticleSystem;
class SpriteRenderer;

// Turns the world into one DrawList per frame. Cameras draw by depth, each over its background unless it
// only clears depth; a camera draws the active renderers on its culling layers (by sorting order, then
// scene order), then the screen layers bound to it; overlay layers (no camera) come last. Everything is in
// screen pixels with the origin at the top left. Buffers are kept between frames, so a steady scene
// composes without touching the heap.
class FrameCompositor {
  public:
    struct Stats {
        int cameras = 0;
        int renderers = 0;  // drawn by at least one camera
        int sprites = 0;
        int particles = 0;
        int culled = 0;  // outside the screen
        int layers = 0;
    };

    // Clears `out` and fills it; returns the colour the frame is cleared to.
    Color Compose(Engine& engine, DrawList& out);
    const Stats& stats() const { return stats_; }

    // World (y up) to screen pixels (y down) through an orthographic camera.
    static Affine2D WorldToScreen(const Camera& camera, Vec2 screenSize);
    // The quad of a `size` world-unit sprite whose `pivot` (0,0 = bottom left) sits at the origin of
    // `world`, seen through `view`.
    static Affine SpriteQuad(const Affine2D& view, const Affine2D& world, Vec2 size, Vec2 pivot);

  private:
    enum class Kind : uint8_t { Sprite, Particles };
    struct Item {
        Renderer* renderer;
        Kind kind;
        Affine2D world;
        int order;
        int layer;
        uint32_t seq;  // scene order
    };
    struct CameraItem {
        Camera* camera;
        uint32_t seq;
    };
    struct LayerItem {
        ScreenLayer* layer;
        int order;
        uint32_t seq;
    };

    void Collect(Engine& engine);
    void DrawCamera(const Camera& camera, Vec2 screen, DrawList& out);
    void DrawSprite(const SpriteRenderer& sr, const Affine2D& world, const Affine2D& view, Vec2 screen,
                    DrawList& out);
    void DrawParticles(const ParticleSystem& ps, const Affine2D& world, const Affine2D& view, Vec2 screen,
                       DrawList& out);
    void DrawLayers(const Camera* camera, DrawList& out);
    bool OnScreen(const Affine& quad, Vec2 screen);

    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<CameraItem> cameras_;
    std::vector<LayerItem> layers_;
    Stats stats_;
};

}  // namespace engine
