#pragma once
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Look.h"
#include "engine/scene/Component.h"

namespace engine {

// A region of an image shown in the world; `pixelsPerUnit` sets its world size.
struct Sprite {
    std::string name;
    ImageRef image;
    Rect rect{};  // pixels; empty = whole image
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};

    Vec2 PixelSize() const {
        if (rect.width > 0) return {rect.width, rect.height};
        return image ? Vec2{static_cast<float>(image->width()), static_cast<float>(image->height())} : Vec2{};
    }
    Vec2 WorldSize() const { return PixelSize() * (1.0f / pixelsPerUnit); }
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite registered as an asset under a name ("GUI/bg_tip").
struct SpriteAsset : Asset {
    SpriteRef sprite;
};

// How a renderer shades its sprite: normal, greyed out, or brightened.
struct Material {
    std::string name;
    Look look = Look::Normal;
};
using MaterialRef = std::shared_ptr<const Material>;

// Anything drawn in the world, ordered by sorting order (higher on top) and then by scene order.
class Renderer : public Component {
  public:
    enum class Kind : uint8_t { Other, Sprite, Particles };

    int sortingOrder = 0;
    MaterialRef material;

    // What the frame compositor draws it as, without a cast.
    Kind rendererKind() const { return kind_; }

  protected:
    explicit Renderer(Kind kind = Kind::Other) : kind_(kind) { SetRole(Role::Renderer); }

  private:
    Kind kind_;
};

class SpriteRenderer : public Renderer {
  public:
    SpriteRenderer() : Renderer(Kind::Sprite) {}

    SpriteRef sprite;
    Color color = Color::White();
    // Drawn at this world size when set (x and y > 0); otherwise at the sprite's own size.
    Vec2 size{};
    // Drawn this far from its object's origin, in the object's own units: a second look on one object
    // (a shadow under it, say) needs no child object of its own.
    Vec2 offset{};
};

}  // namespace engine
