#pragma once
#include <cmath>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// Maps quad coordinates (u, v) in [0,1]^2 (u right, v down across the source rect) to screen pixels:
// x = a*u + c*v + tx, y = b*u + d*v + ty. Columns (a,b) and (c,d) are the quad's edge vectors.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 uv) const { return {a * uv.x + c * uv.y + tx, b * uv.x + d * uv.y + ty}; }
    float Determinant() const { return a * d - b * c; }

    // Screen -> quad coordinates; empty when the quad is degenerate.
    std::optional<Affine> Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        const float id = 1.f / det;
        Affine r;
        r.a = d * id;
        r.b = -b * id;
        r.c = -c * id;
        r.d = a * id;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    // Axis-aligned quad covering `r`.
    static Affine FromRect(const Rect& r) { return {r.width, 0, 0, r.height, r.x, r.y}; }

    // Quad of `size` whose point `pivot` (in quad coordinates, 0.5,0.5 = centre) sits at `at`, turned by
    // `rotationDeg` around that point. Screen y points down, so positive degrees turn clockwise on screen.
    static Affine FromPivot(Vec2 at, Vec2 size, float rotationDeg, Vec2 pivot) {
        const float rad = rotationDeg * 3.14159265358979f / 180.f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        Affine m;
        m.a = cs * size.x;
        m.b = sn * size.x;
        m.c = -sn * size.y;
        m.d = cs * size.y;
        m.tx = at.x - (m.a * pivot.x + m.c * pivot.y);
        m.ty = at.y - (m.b * pivot.x + m.d * pivot.y);
        return m;
    }
    static Affine FromCenter(Vec2 center, Vec2 size, float rotationDeg = 0) {
        return FromPivot(center, size, rotationDeg, {0.5f, 0.5f});
    }

    // Screen-space rotation of this quad about `center` by `rotationDeg` (clockwise on screen).
    Affine RotatedAbout(Vec2 center, float rotationDeg) const {
        const float rad = rotationDeg * 3.14159265358979f / 180.f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        Affine m;
        m.a = cs * a - sn * b;
        m.b = sn * a + cs * b;
        m.c = cs * c - sn * d;
        m.d = sn * c + cs * d;
        const float ox = tx - center.x, oy = ty - center.y;
        m.tx = cs * ox - sn * oy + center.x;
        m.ty = sn * ox + cs * oy + center.y;
        return m;
    }

    bool operator==(const Affine&) const = default;
};

}  // namespace engine
