/*
 * Paints the square board tiles pixel by pixel from the signed distance to a rounded square, which
 * is negative inside and positive outside. Clamping 0.5 - d turns that distance into coverage and
 * gives a one-pixel smooth edge. Block, cell and landing tile share a body one pixel in from the
 * border; the hint and the puff leave a wider margin for their glow. Nearly all measures are
 * fractions of the size, so a tile keeps its look at other resolutions.
 */
#include "app/art/BlockArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"

namespace app::art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

// Gradient of a distance field by central differences (it points away from the shape).
Vec2 Normal(const std::function<float(Vec2)>& sd, Vec2 p) {
    const float gx = sd({p.x + 0.5f, p.y}) - sd({p.x - 0.5f, p.y});
    const float gy = sd({p.x, p.y + 0.5f}) - sd({p.x, p.y - 0.5f});
    const float l = std::sqrt(gx * gx + gy * gy);
    // Where the field is flat there is no direction, and the zero vector makes the lighting term
    // zero instead of dividing by almost nothing.
    return l > 1e-5f ? Vec2{gx / l, gy / l} : Vec2{};
}

}  // namespace

std::shared_ptr<engine::Image> PaintBlock(const palette::BlockHue& hue, int size) {
    const float S = static_cast<float>(size);
    auto img = engine::Image::Make(size, size);
    const Rect body{1, 1, S - 2, S - 2};
    const float radius = S * 0.16f;
    const float bevel = S * 0.1f;
    // The face sits higher than the centre, leaving a thicker lip below. At size 96 the bevel is
    // 9.6, so the gap is about 7.7 pixels at the top and 10.6 at the bottom.
    const Rect face{body.x + bevel, body.y + bevel * 0.8f, body.width - 2 * bevel,
                    body.height - bevel * 1.9f};
    const Color outline = Shade(hue.base, -0.45f);
    auto sd = [&](Vec2 p) { return engine::SdRoundedRect(p, body, radius); };
    // Points to the upper left, as y grows downwards. Its length is close to 1, so the dot product
    // with a unit normal stays within about -1..1.
    const Vec2 light{-0.55f, -0.83f};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = sd(p);
        // A pixel centre on the outline (d = 0) is half covered; from half a pixel inside it is
        // full, from half a pixel outside empty.
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float ty = (p.y - body.y) / body.height;
        // Rim: the body colour lit by how much the edge faces the light.
        Color c = Mix(Shade(hue.light, 0.1f), Shade(hue.base, -0.12f), ty);
        const Vec2 n = Normal(sd, p);
        const float facing = n.x * light.x + n.y * light.y;  // > 0 on edges turned to the light
        c = facing > 0 ? Shade(c, facing * 0.4f) : Shade(c, facing * 0.4f);
        // Face: a pillow slightly inset from the rim, with its own gentler gradient.
        const float fd = engine::SdRoundedRect(p, face, radius * 0.7f);
        // Dividing by 1.6 widens the blend between rim and face to 1.6 pixels, softer than the
        // tile's outer edge.
        const float inFace = std::clamp(0.5f - fd / 1.6f, 0.f, 1.f);
        if (inFace > 0) {
            const float fy = (p.y - face.y) / face.height;
            Color f = Mix(hue.light, hue.base, Smooth(-0.1f, 1.1f, fy));
            // Darker just inside the face edge so it reads as a raised pillow.
            f = Shade(f, -0.12f * (1 - Smooth(0, bevel * 0.9f, -fd)));
            c = Mix(c, f, inFace);
        }
        // Gloss band over the upper face.
        const float gx = (p.x - S * 0.5f) / (S * 0.36f), gy = (p.y - S * 0.27f) / (S * 0.17f);
        // Falls from 1 at the ellipse's centre to 0 on its border. The factor 2.2 below saturates
        // early, so the inner half is an even band and only the outer part fades.
        const float g = 1 - std::sqrt(gx * gx + gy * gy);
        if (g > 0) c = Shade(c, std::min(1.f, g * 2.2f) * 0.32f);
        // Specular glint near the lit corner.
        const float sx = (p.x - S * 0.25f) / (S * 0.075f), sy = (p.y - S * 0.22f) / (S * 0.05f);
        const float s = 1 - std::sqrt(sx * sx + sy * sy);
        if (s > 0) c = Shade(c, std::min(1.f, s * 2.5f) * 0.75f);
        // Thin dark outline keeps neighbouring blocks apart.
        c = Mix(c, outline, (1 - Smooth(0.6f, 2.2f, depth)) * 0.85f);
        // Alpha is set last because the mixes above blend alpha along with the colour.
        c.a = cov;
        return c;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintCell(int size) {
    const float S = static_cast<float>(size);
    auto img = engine::Image::Make(size, size);
    const Rect body{1, 1, S - 2, S - 2};
    const float radius = S * 0.14f;
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float ty = (p.y - body.y) / body.height;
        Color c = Mix(palette::kCellDeep, palette::kCell, ty);
        // Inner shadow cast from the top edge, a faint light rim along the bottom: a recess.
        const float top = (1 - Smooth(0, S * 0.16f, p.y - body.y)) * (1 - Smooth(0, 2, -depth + 2));
        // The shading all around the edge weakens downwards: at the bottom only a fifth of its
        // strength is left.
        c = Shade(c, -0.35f * (1 - Smooth(0, S * 0.12f, depth)) * (1 - ty * 0.8f) - 0.1f * top);
        // Limited to the lower part, starting at 55 percent of the height, and to the outer 2.5
        // pixels.
        const float bottomRim = (1 - Smooth(0.5f, 2.5f, depth)) * Smooth(0.55f, 1.0f, ty);
        c = Shade(c, 0.22f * bottomRim);
        c.a = cov;
        return c;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintLandingTile(int size) {
    const float S = static_cast<float>(size);
    auto img = engine::Image::Make(size, size);
    const Rect body{1, 1, S - 2, S - 2};
    const float radius = S * 0.16f;
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float rim = 1 - Smooth(S * 0.035f, S * 0.07f, depth);
        const float ty = (p.y - body.y) / body.height;
        // The shape lives in the alpha alone, so a tint can colour it. It runs from about 1 on the
        // upper rim to 0.4 in the lower interior.
        return Color{1, 1, 1, cov * (0.55f + 0.45f * rim - 0.15f * ty)};
    });
    return img;
}

std::shared_ptr<engine::Image> PaintHintTile(int size) {
    const float S = static_cast<float>(size);
    auto img = engine::Image::Make(size, size);
    // The cell sits in the middle 78 percent; the glow fills the margin.
    const float inset = S * 0.11f;
    const Rect cell{inset, inset, S - 2 * inset, S - 2 * inset};
    const float radius = cell.width * 0.16f;
    const float stroke = cell.width * 0.06f;
    const Color hint = palette::kHint;
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, cell, radius);
        // Distance to a band that lies wholly inside the cell, from d = -stroke to d = 0, so the
        // line does not widen the cell.
        const float ring = std::fabs(d + stroke * 0.5f) - stroke * 0.5f;
        const float line = std::clamp(0.5f - ring, 0.f, 1.f);
        // Reaches zero exactly one inset away from the cell, which is the image border, so the
        // glow is not cut off along the sides.
        const float glowOut = d > 0 ? std::pow(std::max(0.f, 1 - d / inset), 2.0f) * 0.75f : 0.f;
        // Strongest at the edge and fading to a constant 0.18 at 30 percent of the cell's width
        // inwards, so the middle keeps a faint fill.
        const float glowIn =
            d <= 0 ? (0.18f + 0.5f * std::pow(std::max(0.f, 1 + d / (cell.width * 0.3f)), 2.f)) : 0.f;
        // Taking the strongest layer instead of the sum keeps the line from being brightened
        // further by the glow it lies on.
        const float a = std::max({line, glowOut, std::min(glowIn, 1.f) * 0.55f});
        if (a <= 0) return Color::Clear();
        const Color c = Mix(hint, Color::White(), line * 0.7f);
        return Color{c.r, c.g, c.b, std::min(1.f, a)};
    });
    return img;
}

std::shared_ptr<engine::Image> PaintPuffTile(int size) {
    const float S = static_cast<float>(size);
    auto img = engine::Image::Make(size, size);
    const Rect body{S * 0.12f, S * 0.12f, S * 0.76f, S * 0.76f};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, S * 0.14f);
        // Both branches give 1 at d = 0, so there is no seam. Inside, alpha sinks to 0.35 at the
        // centre; outside it drops to zero within the 12 percent margin.
        const float a = d <= 0 ? 0.35f + 0.65f * Smooth(-S * 0.25f, 0, d)
                               : std::pow(std::max(0.f, 1 - d / (S * 0.12f)), 2.f);
        return Color{1, 1, 1, a};
    });
    return img;
}

}  // namespace app::art
