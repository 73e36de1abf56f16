#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace app {

// A static world sprite painted at the screen's own resolution and kept on whole pixels, so it is drawn 1:1
// (a plain copy in the software renderer: big panels cost almost nothing) and is sharp at every window size.
// It is repainted whenever the screen size or the main camera's zoom changes.
class ScreenSprite : public engine::Component {
  public:
    using Painter = std::function<std::shared_ptr<engine::Image>(int width, int height)>;

    Painter painter;
    engine::Vec2 worldSize{};  // zero: cover the main camera's whole view (a backdrop), centred on it
    int sortingOrder = 0;

    // How many times the image was painted.
    int paints() const { return paints_; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Fit();
    engine::SpriteRenderer* renderer_ = nullptr;
    engine::Vec3 anchor_{};  // the designed position; the snapped one is derived from it
    int width_ = 0, height_ = 0;
    float ppu_ = 0;
    int paints_ = 0;
};

}  // namespace app
