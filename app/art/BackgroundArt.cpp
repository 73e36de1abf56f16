/*
 * Paints the backdrop in two passes: first each pixel gets an opaque gradient colour with glow and
 * side shading, then a canvas blends faint tiles over it. The first pass overwrites the pixels, so
 * it has to come before the tiles.
 */
#include "app/art/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/Palette.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"

namespace app::art {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;

std::shared_ptr<engine::Image> PaintBackground(int width, int height, float glowY) {
    auto img = engine::Image::Make(std::max(1, width), std::max(1, height));
    // Paint what the image holds: it caps absurd sizes.
    width = img->width();
    height = img->height();
    Rgba8* px = img->MutableData();
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const Vec2 glow{W * 0.5f, H * glowY};
    const float glowR = std::max(W, H) * 0.55f;
    for (int y = 0; y < height; ++y) {
        const float ty = (y + 0.5f) / H;
        // The ramp's ends lie outside 0..1, so the top row already holds about 4 percent of the
        // bottom colour and the ease looks less flat at the edges.
        const Color row = Mix(palette::kSkyTop, palette::kSkyBottom, Smooth(-0.15f, 1.1f, ty));
        for (int x = 0; x < width; ++x) {
            // Scaling the vertical distance by 0.8 makes the glow an ellipse taller than it is
            // wide.
            const float dx = x + 0.5f - glow.x, dy = (y + 0.5f - glow.y) * 0.8f;
            const float g = std::max(0.f, 1 - std::sqrt(dx * dx + dy * dy) / glowR);
            // Corners a touch darker, the board's surroundings a touch brighter.
            const float vx = (x + 0.5f) / W - 0.5f;
            const float vignette = vx * vx * 0.5f;
            // The glow lifts by at most 0.14 at its centre, while the side edges lose about 0.06
            // (0.5 * 0.5 * 0.5 * 0.5).
            Color c = Shade(row, 0.14f * g * g - vignette * 0.5f);
            c.a = 1;
            px[static_cast<std::size_t>(y) * width + x] = engine::ToRgba8(c);
        }
    }
    // Faint tilted tiles, sized relative to the screen so every size looks alike.
    engine::Image& canvasImg = *img;
    engine::Canvas canvas(canvasImg);
    // The fixed seed gives the same tiles on every run. The order of the draws below matters as
    // well: adding or moving one changes all the tiles after it.
    engine::Random rng(20240611);
    const float unit = W / 7.2f;
    for (int i = 0; i < 22; ++i) {
        const float s = unit * rng.Range(0.3f, 0.75f);
        const Vec2 c{rng.Range(-0.05f, 1.05f) * W, rng.Range(-0.03f, 1.03f) * H};
        const float angle = rng.Range(-0.6f, 0.6f);
        const float alpha = rng.Range(0.018f, 0.045f);
        const float cs = std::cos(angle), sn = std::sin(angle);
        const engine::Rect local{-s * 0.5f, -s * 0.5f, s, s};
        // A square turned by any angle reaches at most 0.707 * s from its centre, so 0.75 * s
        // bounds it with a little room for the soft edge.
        const float half = s * 0.75f;
        canvas.Fill(
            [&](Vec2 p) {
                // Turns the pixel back into the tile's own axes, so that the distance can be taken
                // to an upright rectangle.
                const Vec2 q{(p.x - c.x) * cs + (p.y - c.y) * sn, -(p.x - c.x) * sn + (p.y - c.y) * cs};
                return engine::SdRoundedRect(q, local, s * 0.2f);
            },
            {c.x - half, c.y - half, 2 * half, 2 * half}, Color{1, 1, 1, alpha});
    }
    return img;
}

}  // namespace app::art
