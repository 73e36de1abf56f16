/*
 * Draws antialiased shapes into an RGBA image from distance functions measured in pixels. Each
 * shape method pairs a distance function with a bounding rect and passes both to Fill, which
 * samples pixel centres, turns distance into coverage, and blends or erases. Filled shapes use
 * signed distances, negative inside; strokes subtract half the width from the unsigned distance to
 * a line. The bounds must enclose the shape, because pixels more than about one beyond them are
 * not sampled.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
constexpr float kPi = 3.14159265358979f;

Rect Bounds(std::span<const Vec2> pts, float pad) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0 - pad, y0 - pad, x1 + pad, y1 + pad);
}
}  // namespace

float SdCircle(Vec2 p, Vec2 c, float r) {
    return Len(p - c) - r;
}

// Measures from the centre of the nearest corner's arc: the first term counts outside it, the
// second inside. At the centre of a 20x10 rect with radius 2, qx is -8 and qy is -3, giving 0 - 3
// - 2 = -5, the distance to the nearest side.
float SdRoundedRect(Vec2 p, const Rect& r, float radius) {
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    radius = std::clamp(radius, 0.f, std::min(hw, hh));
    const Vec2 c = r.center();
    const float qx = std::fabs(p.x - c.x) - hw + radius, qy = std::fabs(p.y - c.y) - hh + radius;
    return Len({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float l2 = Dot(ba, ba);
    // Clamping keeps the nearest point between the ends, which gives strokes round caps. A
    // zero-length segment acts as a point instead of dividing by zero.
    const float h = l2 > 0 ? std::clamp(Dot(pa, ba) / l2, 0.f, 1.f) : 0.f;
    return Len(pa - ba * h);
}

float SdPolygon(Vec2 p, std::span<const Vec2> v) {
    // With no area to fill, a huge distance makes the coverage zero everywhere.
    if (v.size() < 3) return 1e9f;
    // `d` stays squared through the loop, so one square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float l2 = Dot(e, e);
        const Vec2 b = w - e * (l2 > 0 ? std::clamp(Dot(w, e) / l2, 0.f, 1.f) : 0.f);
        d = std::min(d, Dot(b, b));
        // The sign flips for each edge that crosses the point's horizontal line on one side, so an
        // odd count means inside. Using >= at one end and < at the other counts a vertex shared by
        // two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float SdArc(Vec2 p, Vec2 c, float r, float startDeg, float sweepDeg) {
    // A negative sweep becomes the same arc walked forwards: start 90 with sweep -30 turns into
    // start 60 with sweep 30.
    if (sweepDeg < 0) {
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    if (sweepDeg >= 360) return std::fabs(Len(p - c) - r);
    const Vec2 d = p - c;
    float ang = std::atan2(d.y, d.x) * 180.f / kPi;
    // Adding 720 keeps fmod's argument from going negative for starts up to 540. With ang -170 and
    // start 170, -340 + 720 = 380 wraps to 20, so a sweep of 30 contains the point.
    const float rel = std::fmod(ang - startDeg + 720.f, 360.f);
    if (rel <= sweepDeg) return std::fabs(Len(d) - r);
    auto end = [&](float deg) {
        const float rad = deg * kPi / 180.f;
        return Len(p - (c + Vec2(std::cos(rad), std::sin(rad)) * r));
    };
    // Outside the sweep the nearest point is one of the two ends, which rounds them when stroked.
    return std::min(end(startDeg), end(startDeg + sweepDeg));
}

// Source-over blending on colours not multiplied by alpha, hence the division by `oa`. Half-opaque
// red over a clear pixel gives oa 0.5 and red 0.5 / 0.5 = 1, so the hue is not darkened. The early
// return also keeps `oa` above zero.
void BlendPixel(Rgba8& d, const Color& c, float k) {
    const float sa = std::clamp(c.a * k, 0.f, 1.f);
    if (sa <= 0) return;
    const float da = d.a / 255.f;
    const float oa = sa + da * (1 - sa);
    auto ch = [&](float s, uint8_t dc) {
        const float v = (std::clamp(s, 0.f, 1.f) * sa + dc / 255.f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255.f))};
}

void Canvas::Fill(const Sdf& shape, const Rect& bounds, const Shader& shader, Mode mode) {
    // One extra pixel on each side leaves room for the soft edge; clipping to the image keeps the
    // index below in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
    const int x1 = std::min(img_.width(), static_cast<int>(std::ceil(bounds.xMax() + 1)));
    const int y1 = std::min(img_.height(), static_cast<int>(std::ceil(bounds.yMax() + 1)));
    if (x0 >= x1 || y0 >= y1) return;
    Rgba8* px = img_.MutableData();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Coverage ramps over one pixel: 1 at distance -0.5, 0.5 on the edge and 0 at +0.5.
            const float cov = std::clamp(0.5f - shape(p), 0.f, 1.f);
            if (cov <= 0) continue;
            Rgba8& d = px[static_cast<size_t>(y) * img_.width() + x];
            const Color c = shader(p);
            if (mode == Mode::Erase) {
                // Erasing lowers alpha in proportion to coverage and leaves the colour channels
                // alone.
                d.a = static_cast<uint8_t>(std::lround(d.a * (1 - std::clamp(cov * c.a, 0.f, 1.f))));
            } else {
                BlendPixel(d, c, cov);
            }
        }
    }
}

void Canvas::Fill(const Sdf& shape, const Rect& bounds, Color color, Mode mode) {
    Fill(
        shape, bounds, [color](Vec2) { return color; }, mode);
}

void Canvas::FillCircle(Vec2 c, float r, Color color) {
    Fill([=](Vec2 p) { return SdCircle(p, c, r); }, {c.x - r, c.y - r, 2 * r, 2 * r}, color);
}

void Canvas::StrokeCircle(Vec2 c, float r, float width, Color color) {
    const float o = r + width;
    Fill([=](Vec2 p) { return std::fabs(SdCircle(p, c, r)) - width * 0.5f; },
         {c.x - o, c.y - o, 2 * o, 2 * o}, color);
}

void Canvas::FillRoundedRect(const Rect& r, float radius, Color color) {
    Fill([=](Vec2 p) { return SdRoundedRect(p, r, radius); }, r, color);
}

void Canvas::FillRoundedRect(const Rect& r, float radius, const Shader& shader) {
    Fill([=](Vec2 p) { return SdRoundedRect(p, r, radius); }, r, shader);
}

void Canvas::StrokeRoundedRect(const Rect& r, float radius, float width, Color color) {
    const Rect grown{r.x - width, r.y - width, r.width + 2 * width, r.height + 2 * width};
    Fill([=](Vec2 p) { return std::fabs(SdRoundedRect(p, r, radius)) - width * 0.5f; }, grown, color);
}

void Canvas::StrokeLine(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 pts[2] = {a, b};
    Fill([=](Vec2 p) { return SdSegment(p, a, b) - width * 0.5f; }, Bounds(pts, width), color);
}

void Canvas::StrokePolyline(std::span<const Vec2> pts, float width, Color color, bool closed) {
    if (pts.size() < 2) return;
    std::vector<Vec2> v(pts.begin(), pts.end());
    Fill(
        [v, width, closed](Vec2 p) {
            // Taking the minimum over all segments blends each pixel once, so a translucent line
            // does not darken where segments meet.
            float d = 1e9f;
            for (size_t i = 0; i + 1 < v.size(); ++i) d = std::min(d, SdSegment(p, v[i], v[i + 1]));
            if (closed) d = std::min(d, SdSegment(p, v.back(), v.front()));
            return d - width * 0.5f;
        },
        Bounds(pts, width), color);
}

// Fewer than three points draw nothing, as SdPolygon then reports a huge distance.
void Canvas::FillPolygon(std::span<const Vec2> pts, Color color) {
    std::vector<Vec2> v(pts.begin(), pts.end());
    Fill([v](Vec2 p) { return SdPolygon(p, v); }, Bounds(pts, 1), color);
}

void Canvas::StrokeArc(Vec2 c, float r, float startDeg, float sweepDeg, float width, Color color) {
    const float o = r + width;
    Fill([=](Vec2 p) { return SdArc(p, c, r, startDeg, sweepDeg) - width * 0.5f; },
         {c.x - o, c.y - o, 2 * o, 2 * o}, color);
}

Canvas::Shader Canvas::VerticalGradient(float y0, float y1, Color top, Color bottom) {
    return [=](Vec2 p) {
        // Clamping holds the end colours beyond the range, and an empty or reversed range gives
        // `top` everywhere. From y0 10 to y1 30, a point at 15 gets t = 0.25.
        const float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return Color{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t),
                     Lerp(top.a, bottom.a, t)};
    };
}

}  // namespace engine
