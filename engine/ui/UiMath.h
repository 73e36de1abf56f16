#pragma once
#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/RectI.h"
#include "engine/scene/Transform.h"

namespace engine::uimath {

inline float Safe(float v, float fallback = 0) {
    return std::isfinite(v) ? v : fallback;
}
inline Vec2 Safe(Vec2 v, Vec2 fallback = {}) {
    return {Safe(v.x, fallback.x), Safe(v.y, fallback.y)};
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Len(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Float to int without undefined behaviour for NaN or huge values.
inline int ToInt(float v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e8f, 1e8f)) : 0;
}

inline Affine2D Translate(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}

// Position, z rotation (degrees, counter-clockwise with y up) and scale; no trigonometry when unrotated.
inline Affine2D Trs(Vec2 t, float rotationDeg, Vec2 s) {
    if (rotationDeg == 0 || !std::isfinite(rotationDeg)) return {s.x, 0, 0, s.y, t.x, t.y};
    return Affine2D::Trs(t, rotationDeg, s);
}

// Screen pixels with y up (engine screen space) to the draw list's y-down pixels.
inline Affine2D FlipY(float screenHeight) {
    return {1, 0, 0, -1, 0, screenHeight};
}

// Quad of the draw list covering local rect `r` under `m` (local -> y-down pixels): u right, v down the
// image.
inline Affine QuadOf(const Affine2D& m, const Rect& r) {
    const Vec2 topLeft = m.Apply({r.x, r.yMax()});
    const Vec2 u = m.ApplyVector({r.width, 0});
    const Vec2 v = m.ApplyVector({0, -r.height});
    return {u.x, u.y, v.x, v.y, topLeft.x, topLeft.y};
}

// Bounding box of local rect `r` under `m`.
inline Rect Bounds(const Affine2D& m, const Rect& r) {
    const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                       m.Apply({r.xMax(), r.yMax()})};
    float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// Whole pixels covered by a rect (pixel centres inside); empty for NaN.
inline RectI PixelRect(const Rect& r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {};
    const int x0 = ToInt(std::round(r.x)), y0 = ToInt(std::round(r.y));
    const int x1 = ToInt(std::round(r.xMax())), y1 = ToInt(std::round(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

inline std::optional<RectI> Intersect(const std::optional<RectI>& a, const RectI& b) {
    return a ? a->Intersect(b) : b;
}

inline bool Overlaps(const RectI& a, const Rect& b) {
    return b.xMax() > a.x && b.x < a.xMax() && b.yMax() > a.y && b.y < a.yMax();
}

}  // namespace engine::uimath
