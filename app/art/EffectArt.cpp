/*
 * Paints the white spark and beam images, putting their shape into alpha alone so that a
 * particle's colour can tint them.
 */
#include "app/art/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"

namespace app::art {

using engine::Color;
using engine::Vec2;

std::shared_ptr<engine::Image> PaintSpark(int width, int height) {
    auto img = engine::Image::Make(width, height);
    // Radii one pixel short of the border leave a clear rim. Both sides must be larger than 2
    // pixels, or a radius becomes zero.
    const float rx = width * 0.5f - 1, ry = height * 0.5f - 1;
    PaintPixels(*img, [&](Vec2 p) {
        const float dx = (p.x - width * 0.5f) / rx, dy = (p.y - height * 0.5f) / ry;
        const float t = 1 - std::sqrt(dx * dx + dy * dy);
        if (t <= 0) return Color::Clear();
        return Color{1, 1, 1, std::pow(t, 1.3f)};
    });
    return img;
}

std::shared_ptr<engine::Image> PaintBeam(int width, int height) {
    auto img = engine::Image::Make(width, height);
    const float cy = height * 0.5f;
    PaintPixels(*img, [&](Vec2 p) {
        const float u = p.x / width;
        // The second ramp has its edges in falling order, so it runs from 1 at 90 percent of the
        // width to 0 at the end.
        const float ends = Smooth(0, 0.1f, u) * Smooth(1, 0.9f, u);
        const float dy = std::fabs(p.y - cy) / (height * 0.5f);
        const float glow = std::exp(-dy * dy * 5.0f);
        // Much narrower than the glow: a fifth of the way out it is at 0.09 while the glow is
        // still at 0.82.
        const float core = std::exp(-dy * dy * 60.0f);
        const float a = ends * std::min(1.f, glow * 0.7f + core);
        return Color{1, 1, 1, a};
    });
    return img;
}

}  // namespace app::art
