/*
 * Colour mixing, easing and pixel-loop helpers that the painters build their images from. Painters
 * hand PaintPixels a function of position and use Mix, Shade and Smooth inside it.
 */
#include "app/art/ArtKit.h"

#include <algorithm>

#include "engine/render/Canvas.h"

namespace app::art {

using engine::Color;

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

Color Shade(const Color& c, float k) {
    // The black or white target carries c's own alpha, so only the colour moves: k = -0.45 turns a
    // channel of 0.8 into 0.44.
    return k < 0 ? Mix(c, Color{0, 0, 0, c.a}, -k) : Mix(c, Color{1, 1, 1, c.a}, k);
}

float Smooth(float e0, float e1, float x) {
    // Edges may be given in falling order, which reverses the ramp, but they must differ or this
    // divides by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

engine::SpriteRef MakeSprite(std::string name, std::shared_ptr<engine::Image> image, float pixelsPerUnit) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    s->image = std::move(image);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

void PaintPixels(engine::Image& img, const std::function<Color(engine::Vec2)>& shade) {
    engine::Rgba8* px = img.MutableData();
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = shade({x + 0.5f, y + 0.5f});
            // Blending, not overwriting, lets a second pass paint over an earlier one.
            if (c.a > 0) engine::BlendPixel(px[static_cast<std::size_t>(y) * w + x], c, 1);
        }
}

}  // namespace app::art
