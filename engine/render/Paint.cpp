/*
 * Draws procedural images on the CPU, each into a new Image that the caller receives. Sizes first
 * pass through Dim; then a function either computes every pixel itself or draws shapes through a
 * Canvas bound to the image. Edges come from signed distances, negative inside a shape, which turn
 * into coverage or depth. Layers are applied in painting order, so borders come after fills. No
 * state is kept between calls.
 */
#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Blends all four channels, alpha included. Callers that want only a tint pass a target with the
// same alpha as the source.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Eased step from 0 at e0 to 1 at e1, flat at both ends; halfway gives 0.25 * 2 = 0.5. The edges
// must differ, because their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Limits a side to 1..4096, so a zero or negative size still yields a drawable image and a huge
// one cannot ask for unbounded memory.
int Dim(int v) {
    return std::clamp(v, 1, 4096);
}

// Alternates outer tips and inner notches around the centre, starting at -90 degrees, which is
// straight up because y grows downwards. Five points give ten vertices, 36 degrees apart.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> v;
    points = std::clamp(points, 2, 64);
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = -kPi / 2 + i * kPi / points;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}

}  // namespace

std::shared_ptr<Image> PaintGlossyRect(const GlossyRectStyle& s) {
    const int W = Dim(s.width), H = Dim(s.height);
    auto img = Image::Make(W, H);
    const Rect body{1, 1, W - 2.f, H - 2.f};
    // A radius beyond half the shorter side would make the corners overlap, so large values end in
    // a pill shape.
    const float rad = std::clamp(s.radius, 0.f, std::min(body.width, body.height) * 0.5f);
    const float bevel = std::max(0.f, s.bevelWidth);
    const float hlBottom = body.y + body.height * std::clamp(s.highlightHeight, 0.f, 1.f);
    const Rect gloss{body.x + bevel, body.y + bevel * 0.5f, body.width - 2 * bevel,
                     hlBottom - body.y - bevel * 0.5f};
    // The same shape moved down by the offset. Pixels near the top of the body then lie outside it
    // or close to its edge, which is where the shadow falls.
    const Rect shadowShape{body.x, body.y + s.innerShadowOffset, body.width, body.height};
    auto sd = [&](Vec2 p) { return SdRoundedRect(p, body, rad); };
    // Light from the upper left: rims facing it brighten, the opposite ones darken.
    const Vec2 light{-0.45f, -0.89f};
    Rgba8* px = img->MutableData();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = sd(p);
            // Coverage over a one-pixel band around the edge: a distance of -0.5 gives 1, 0 gives
            // 0.5, and 0.5 gives 0.
            const float cov = std::clamp(0.5f - d, 0.f, 1.f);
            if (cov <= 0) continue;
            const float depth = -d;
            Color c = Mix(s.top, s.bottom, (p.y - body.y) / body.height);
            if (bevel > 0 && depth < bevel) {
                // Differences of the distance across one pixel give the outward direction of the
                // nearest edge. Where they cancel out, the length is near zero and the bevel is
                // skipped instead of dividing by it.
                const float gx = sd({p.x + 0.5f, p.y}) - sd({p.x - 0.5f, p.y});
                const float gy = sd({p.x, p.y + 0.5f}) - sd({p.x, p.y - 0.5f});
                const float gl = std::sqrt(gx * gx + gy * gy);
                if (gl > 1e-4f) {
                    // Cosine between the outward direction and the light: about 0.89 on the top
                    // edge, which brightens, and -0.89 on the bottom edge, which darkens.
                    const float facing = (gx * light.x + gy * light.y) / gl;
                    const float w = 1 - Smooth(0, bevel, depth);
                    if (facing > 0)
                        c = Mix(c, Color{1, 1, 1, c.a}, facing * w * s.bevelLight);
                    else
                        c = Mix(c, Color{0, 0, 0, c.a}, -facing * w * s.bevelDark);
                }
            }
            // The size tests also protect the fade below, whose Smooth divides by the gloss
            // height.
            if (s.highlight > 0 && gloss.width > 0 && gloss.height > 0) {
                const float g =
                    std::clamp(0.5f - SdRoundedRect(p, gloss, std::max(0.f, rad - bevel)), 0.f, 1.f);
                // The gloss weakens from full strength at its top to 0.15 at its bottom.
                const float fade = 1 - Smooth(gloss.y, gloss.yMax(), p.y) * 0.85f;
                c = Mix(c, Color{1, 1, 1, c.a}, g * fade * s.highlight);
            }
            if (s.innerShadow > 0) {
                const float ds = SdRoundedRect(p, shadowShape, rad);
                // The shadow starts innerShadowSize inside the shifted shape and is full at half
                // that size outside it. With size 6 the range is -6 to 3, so a distance of -1.5
                // gives half strength.
                const float k = Smooth(-s.innerShadowSize, s.innerShadowSize * 0.5f, ds) * s.innerShadow;
                c = Mix(c, Color{0, 0, 0, c.a}, k);
            }
            if (s.borderWidth > 0 && s.border.a > 0) {
                // A border of width 2 is solid down to depth 1.5 and gone at 2.5, which softens
                // its inner edge. It is mixed last so that it covers bevel, gloss and shadow.
                const float k = std::clamp(s.borderWidth + 0.5f - depth, 0.f, 1.f) * s.border.a;
                c = Mix(c, Color{s.border.r, s.border.g, s.border.b, c.a}, k);
            }
            BlendPixel(px[static_cast<size_t>(y) * W + x], c, cov);
        }
    }
    return img;
}

std::shared_ptr<Image> PaintRoundedRect(int width, int height, float radius, Color fill, Color border,
                                        float borderWidth) {
    const int W = Dim(width), H = Dim(height);
    auto img = Image::Make(W, H);
    Canvas cv(*img);
    const Rect body{1, 1, W - 2.f, H - 2.f};
    cv.FillRoundedRect(body, radius, fill);
    if (borderWidth > 0 && border.a > 0) {
        // Moving the path in by half the width makes a stroke centred on it end at the body's
        // edge; the radius shrinks by the same amount to keep the corners concentric.
        const float h = borderWidth * 0.5f;
        cv.StrokeRoundedRect({body.x + h, body.y + h, body.width - borderWidth, body.height - borderWidth},
                             std::max(0.f, radius - h), borderWidth, border);
    }
    return img;
}

std::shared_ptr<Image> PaintVerticalGradient(int width, int height, Color top, Color bottom) {
    const int W = Dim(width), H = Dim(height);
    auto img = Image::Make(W, H);
    Rgba8* px = img->MutableData();
    for (int y = 0; y < H; ++y) {
        // Dividing by H - 1 gives the first row exactly the top colour and the last row the bottom
        // one. A single row takes the top colour, avoiding a division by zero.
        const Rgba8 c = ToRgba8(Mix(top, bottom, H > 1 ? float(y) / (H - 1) : 0.f));
        std::fill(px + static_cast<size_t>(y) * W, px + static_cast<size_t>(y + 1) * W, c);
    }
    return img;
}

std::shared_ptr<Image> PaintCircle(int diameter, Color fill, Color border, float borderWidth) {
    const int D = Dim(diameter);
    auto img = Image::Make(D, D);
    Canvas cv(*img);
    const Vec2 c{D * 0.5f, D * 0.5f};
    const float r = D * 0.5f - 1;
    cv.FillCircle(c, r, fill);
    if (borderWidth > 0 && border.a > 0) cv.StrokeCircle(c, r - borderWidth * 0.5f, borderWidth, border);
    return img;
}

std::shared_ptr<Image> PaintRing(int diameter, float thickness, Color color) {
    const int D = Dim(diameter);
    auto img = Image::Make(D, D);
    Canvas cv(*img);
    // A ring thicker than the radius would have no hole left. For diameter 64 and thickness 4 the
    // centre line is at radius 29, so the band runs from 27 to 31.
    const float t = std::clamp(thickness, 0.5f, D * 0.5f);
    cv.StrokeCircle({D * 0.5f, D * 0.5f}, D * 0.5f - 1 - t * 0.5f, t, color);
    return img;
}

std::shared_ptr<Image> PaintGlow(int diameter, Color color, float falloff, float core) {
    const int D = Dim(diameter);
    auto img = Image::Make(D, D);
    Rgba8* px = img->MutableData();
    const float R = D * 0.5f;
    // A positive exponent is needed for alpha to sink to zero at the rim.
    falloff = std::max(0.1f, falloff);
    for (int y = 0; y < D; ++y) {
        for (int x = 0; x < D; ++x) {
            const float dx = x + 0.5f - R, dy = y + 0.5f - R;
            // Falls from 1 at the centre to 0 at the radius. At 0.5 with a falloff of 2, alpha is
            // a quarter of the colour's; corners beyond the radius are skipped.
            const float t = 1 - std::sqrt(dx * dx + dy * dy) / R;
            if (t <= 0) continue;
            Color c = Mix(color, Color{1, 1, 1, color.a}, core * t * t);
            c.a = color.a * std::pow(t, falloff);
            px[static_cast<size_t>(y) * D + x] = ToRgba8(c);
        }
    }
    return img;
}

std::shared_ptr<Image> PaintStar(int size, Color top, Color bottom, int points, float innerRatio,
                                 Color border, float borderWidth) {
    const int S = Dim(size);
    auto img = Image::Make(S, S);
    Canvas cv(*img);
    const Vec2 c{S * 0.5f, S * 0.5f + S * 0.03f};  // optical centre: stars look high when centred exactly
    // Half the border lies outside the outline, so the tips give way to it: size 64 with a border
    // of 2 leaves 32 - 1 - 1 = 30.
    const float outer = S * 0.5f - 1 - std::max(0.f, borderWidth * 0.5f);
    const std::vector<Vec2> pts = StarPoints(c, outer, outer * std::clamp(innerRatio, 0.05f, 1.f), points);
    cv.Fill([&](Vec2 p) { return SdPolygon(p, pts); }, {0, 0, float(S), float(S)},
            Canvas::VerticalGradient(c.y - outer, c.y + outer, top, bottom));
    if (borderWidth > 0 && border.a > 0) cv.StrokePolyline(pts, borderWidth, border, true);
    return img;
}

std::shared_ptr<Image> PaintSparkle(int size, Color color) {
    const int S = Dim(size);
    auto img = Image::Make(S, S);
    Canvas cv(*img);
    const Vec2 c{S * 0.5f, S * 0.5f};
    const float R = S * 0.5f - 1;
    // Halo first, then the star so its points stay crisp.
    Rgba8* px = img->MutableData();
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            // The halo ends at 0.6 of the star's radius, so the tips reach beyond it. These pixels
            // are overwritten, not blended, which is why the halo must be written before the star.
            const float t = 1 - std::sqrt(dx * dx + dy * dy) / (R * 0.6f);
            if (t > 0)
                px[static_cast<size_t>(y) * S + x] =
                    ToRgba8({color.r, color.g, color.b, color.a * 0.5f * t * t});
        }
    const std::vector<Vec2> pts = StarPoints(c, R, R * 0.16f, 4);
    cv.Fill([&](Vec2 p) { return SdPolygon(p, pts); }, {0, 0, float(S), float(S)},
            [&](Vec2 p) {
                const float dx = p.x - c.x, dy = p.y - c.y;
                const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / R, 0.f, 1.f);
                // Whitens the star by up to 0.8 at its centre, fading to the plain colour at the
                // tips.
                return Mix(color, Color{1, 1, 1, color.a}, t * 0.8f);
            });
    return img;
}

}  // namespace engine
