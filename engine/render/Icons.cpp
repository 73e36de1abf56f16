/*
 * Draws each pictogram from a few strokes, filled distance fields and cut-outs. Coordinates are
 * fractions of a square, which a Frame centres in the caller's box and scales to pixels, so one
 * set of numbers serves any size. Every case paints straight onto the given canvas in call order,
 * and cut-outs have to come after the fill they pierce. PaintIcon wraps this for callers who want
 * a separate picture.
 */
#include "engine/render/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Icons are designed on a unit square and mapped onto the box.
struct Frame {
    // Pixel square that unit coordinates map onto; s is its side. P converts positions and L
    // converts lengths, so only P adds the origin.
    Rect box;
    float s;
    Vec2 P(float x, float y) const { return {box.x + x * s, box.y + y * s}; }
    float L(float v) const { return v * s; }
};

}  // namespace

void DrawIcon(Canvas& cv, Icon icon, const Rect& box, Color col) {
    const float side = std::min(box.width, box.height);
    // Takes the largest centred square, so icons never stretch: a 100x60 box gives side 60,
    // shifted 20 to the right and 0 down.
    const Frame f{{box.x + (box.width - side) * 0.5f, box.y + (box.height - side) * 0.5f, side, side}, side};
    const float sw = f.L(0.11f);  // stroke width
    const Rect all = f.box;
    auto line = [&](float x0, float y0, float x1, float y1) {
        cv.StrokeLine(f.P(x0, y0), f.P(x1, y1), sw, col);
    };
    // Returns pixel-space points in the order given. Callers hold the result in a local, since the
    // fill lambdas capture it by reference.
    auto poly = [&](std::initializer_list<Vec2> unit) {
        std::vector<Vec2> v;
        for (Vec2 u : unit) v.push_back(f.P(u.x, u.y));
        return v;
    };
    switch (icon) {
        case Icon::Close:
            line(0.25f, 0.25f, 0.75f, 0.75f);
            line(0.75f, 0.25f, 0.25f, 0.75f);
            break;
        case Icon::Check: {
            const auto v = poly({{0.2f, 0.52f}, {0.42f, 0.73f}, {0.8f, 0.3f}});
            cv.StrokePolyline(v, sw * 1.1f, col);
            break;
        }
        case Icon::Plus:
            line(0.22f, 0.5f, 0.78f, 0.5f);
            line(0.5f, 0.22f, 0.5f, 0.78f);
            break;
        case Icon::Minus:
            line(0.22f, 0.5f, 0.78f, 0.5f);
            break;
        case Icon::Play: {
            const auto v = poly({{0.32f, 0.22f}, {0.78f, 0.5f}, {0.32f, 0.78f}});
            // Subtracting from a signed distance moves the edge outwards and rounds the corners,
            // here by 3 px on a 100 px icon. The other polygon fills below use the same trick.
            cv.Fill([&](Vec2 p) { return SdPolygon(p, v) - f.L(0.03f); }, all, col);
            break;
        }
        case Icon::Pause:
            // The bars span 0.28 to 0.42 and 0.58 to 0.72, which mirror each other about 0.5. Keep
            // that symmetry when changing a width.
            cv.FillRoundedRect({f.P(0.28f, 0.22f).x, f.P(0, 0.22f).y, f.L(0.14f), f.L(0.56f)}, f.L(0.04f),
                               col);
            cv.FillRoundedRect({f.P(0.58f, 0.22f).x, f.P(0, 0.22f).y, f.L(0.14f), f.L(0.56f)}, f.L(0.04f),
                               col);
            break;
        case Icon::Back: {
            const auto v = poly({{0.62f, 0.2f}, {0.34f, 0.5f}, {0.62f, 0.8f}});
            cv.StrokePolyline(v, sw * 1.2f, col);
            break;
        }
        case Icon::ArrowLeft:
        case Icon::ArrowRight: {
            const bool left = icon == Icon::ArrowLeft;
            // The points describe the left arrow; the right one mirrors x, so 0.25 becomes 0.75
            // and both always match.
            auto X = [left](float x) { return left ? x : 1 - x; };
            const auto v = poly({{X(0.52f), 0.24f}, {X(0.25f), 0.5f}, {X(0.52f), 0.76f}});
            cv.StrokePolyline(v, sw, col);
            line(X(0.27f), 0.5f, X(0.78f), 0.5f);
            break;
        }
        case Icon::Home: {
            const auto v = poly({{0.5f, 0.14f},
                                 {0.88f, 0.5f},
                                 {0.77f, 0.5f},
                                 {0.77f, 0.84f},
                                 {0.23f, 0.84f},
                                 {0.23f, 0.5f},
                                 {0.12f, 0.5f}});
            cv.Fill([&](Vec2 p) { return SdPolygon(p, v); }, all, col);
            const Vec2 d0 = f.P(0.42f, 0.6f);
            // The door runs from 0.6 to 0.86, past the wall's bottom at 0.84, so no thin sill is
            // left under it. Erased after the house, as the fill would otherwise cover it again.
            cv.Fill(
                [&](Vec2 p) {
                    return SdRoundedRect(p, {d0.x, d0.y, f.L(0.16f), f.L(0.26f)}, f.L(0.03f));
                },
                all, Color::White(), Canvas::Mode::Erase);
            break;
        }
        case Icon::Gear: {
            const Vec2 c = f.P(0.5f, 0.5f);
            cv.Fill(
                [&](Vec2 p) {
                    // The smallest of several distances is the union of their shapes, so the disc
                    // and all eight teeth are filled in one pass without seams.
                    float d = SdCircle(p, c, f.L(0.27f));
                    const Vec2 q = p - c;
                    for (int k = 0; k < 8; ++k) {
                        const float a = k * kPi / 4;
                        const float cs = std::cos(a), sn = std::sin(a);
                        // Turns the sample point back by the tooth's angle instead of turning the
                        // tooth. With k = 2 the angle is 90 degrees, and a point at (0, 1) lands
                        // on (1, 0), where the one tooth rectangle lies.
                        const Vec2 r{q.x * cs + q.y * sn, -q.x * sn + q.y * cs};  // tooth along +x
                        // Reaches from 0.2 to 0.4 of the side; the disc's radius is 0.27, so the
                        // root is buried and 0.13 sticks out.
                        const Rect tooth{f.L(0.2f), -f.L(0.065f), f.L(0.2f), f.L(0.13f)};
                        d = std::min(d, SdRoundedRect(r, tooth, f.L(0.03f)));
                    }
                    return d;
                },
                all, col);
            cv.Fill([&](Vec2 p) { return SdCircle(p, c, f.L(0.11f)); }, all, Color::White(),
                    Canvas::Mode::Erase);
            break;
        }
        case Icon::Heart: {
            const Vec2 a = f.P(0.33f, 0.38f), b = f.P(0.67f, 0.38f);
            const auto tri = poly({{0.15f, 0.44f}, {0.85f, 0.44f}, {0.5f, 0.84f}});
            cv.Fill(
                [&](Vec2 p) {
                    // Union of two lobes and a downward triangle. The lobes span 0.14 to 0.52 and
                    // 0.48 to 0.86, overlapping in the middle, and the triangle's top edge lies
                    // inside them.
                    return std::min({SdCircle(p, a, f.L(0.19f)), SdCircle(p, b, f.L(0.19f)),
                                     SdPolygon(p, tri) - f.L(0.02f)});
                },
                all, col);
            break;
        }
        case Icon::Star: {
            std::vector<Vec2> v;
            for (int i = 0; i < 10; ++i) {
                // Even points are the outer tips and odd ones the notches between them, 36 degrees
                // apart.
                const float r = f.L(i % 2 == 0 ? 0.4f : 0.17f);
                // Starts at -90 degrees, which is straight up because y grows downwards. The
                // centre sits at 0.53 as the lower tips reach less far than the top one, which
                // roughly evens the margins.
                const float ang = -kPi / 2 + i * kPi / 5;
                v.push_back(f.P(0.5f, 0.53f) + Vec2(std::cos(ang), std::sin(ang)) * r);
            }
            cv.Fill([&](Vec2 p) { return SdPolygon(p, v) - f.L(0.015f); }, all, col);
            break;
        }
        case Icon::Refresh: {
            const Vec2 c = f.P(0.5f, 0.52f);
            const float r = f.L(0.26f);
            // Runs clockwise from -60 to 230 degrees and leaves a 70 degree gap for the arrow
            // head.
            cv.StrokeArc(c, r, -60, 290, sw, col);
            // Arrow head at the arc's start, pointing along the turn.
            const float a = -60 * kPi / 180;
            // The point where the arc starts, not the apex of the head.
            const Vec2 tip = c + Vec2(std::cos(a), std::sin(a)) * r;
            const Vec2 tangent{-std::sin(a), std::cos(a)};  // clockwise direction
            const Vec2 normal{std::cos(a), std::sin(a)};
            const float h = f.L(0.16f);
            // The apex lies 0.9h against the clockwise tangent, inside the gap. The other two
            // corners lie 0.3h along the arc, so the head overlaps the stroke, and its base is
            // 1.5h = 0.24 wide against a stroke of 0.11.
            const std::vector<Vec2> v = {tip - tangent * h * 0.9f,
                                         tip + normal * h * 0.75f + tangent * h * 0.3f,
                                         tip - normal * h * 0.75f + tangent * h * 0.3f};
            cv.FillPolygon(v, col);
            break;
        }
        case Icon::SoundOn:
        case Icon::SoundOff: {
            const auto v = poly(
                {{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}});
            // The speaker is common to both states; only the marks to its right differ.
            cv.Fill([&](Vec2 p) { return SdPolygon(p, v) - f.L(0.02f); }, all, col);
            if (icon == Icon::SoundOn) {
                // Both arcs are centred on the speaker's right edge and straddle 0 degrees, so
                // they open symmetrically to the right.
                cv.StrokeArc(f.P(0.5f, 0.5f), f.L(0.16f), -45, 90, sw * 0.8f, col);
                cv.StrokeArc(f.P(0.5f, 0.5f), f.L(0.3f), -50, 100, sw * 0.8f, col);
            } else {
                cv.StrokeLine(f.P(0.62f, 0.38f), f.P(0.86f, 0.62f), sw * 0.8f, col);
                cv.StrokeLine(f.P(0.86f, 0.38f), f.P(0.62f, 0.62f), sw * 0.8f, col);
            }
            break;
        }
        case Icon::Menu:
            line(0.22f, 0.3f, 0.78f, 0.3f);
            line(0.22f, 0.5f, 0.78f, 0.5f);
            line(0.22f, 0.7f, 0.78f, 0.7f);
            break;
        case Icon::Lock: {
            const Vec2 b0 = f.P(0.22f, 0.45f);
            cv.FillRoundedRect({b0.x, b0.y, f.L(0.56f), f.L(0.4f)}, f.L(0.06f), col);
            // Half a turn from 180 degrees goes over the top, ending at x = 0.34 and x = 0.66. The
            // two short lines carry those ends down to 0.47, below the body's top at 0.45, so no
            // gap shows.
            cv.StrokeArc(f.P(0.5f, 0.42f), f.L(0.16f), 180, 180, sw, col);
            line(0.34f, 0.42f, 0.34f, 0.47f);
            line(0.66f, 0.42f, 0.66f, 0.47f);
            // The keyhole comes last, once the body is painted.
            cv.Fill([&](Vec2 p) { return SdCircle(p, f.P(0.5f, 0.62f), f.L(0.055f)); }, all, Color::White(),
                    Canvas::Mode::Erase);
            break;
        }
        case Icon::Crown: {
            const auto v = poly({{0.15f, 0.74f},
                                 {0.13f, 0.32f},
                                 {0.34f, 0.5f},
                                 {0.5f, 0.24f},
                                 {0.66f, 0.5f},
                                 {0.87f, 0.32f},
                                 {0.85f, 0.74f}});
            cv.Fill([&](Vec2 p) { return SdPolygon(p, v) - f.L(0.015f); }, all, col);
            // Balls sit slightly above the three points and overlap them.
            for (Vec2 tip : {Vec2{0.13f, 0.3f}, Vec2{0.5f, 0.21f}, Vec2{0.87f, 0.3f}})
                cv.FillCircle(f.P(tip.x, tip.y), f.L(0.055f), col);
            // With its half width of 0.055 the bar starts at 0.765, while the crown ends at 0.755,
            // so a narrow slit separates them. A thicker stroke would close it.
            line(0.17f, 0.82f, 0.83f, 0.82f);
            break;
        }
        case Icon::Question:
            // Sweeps from the left over the top to 70 degrees, ending near (0.555, 0.51), close
            // enough for the stem's round cap to join it.
            cv.StrokeArc(f.P(0.5f, 0.36f), f.L(0.16f), 180, 250, sw, col);
            line(0.5f, 0.53f, 0.5f, 0.6f);
            cv.FillCircle(f.P(0.5f, 0.77f), f.L(0.065f), col);
            break;
        case Icon::Info:
            cv.FillCircle(f.P(0.5f, 0.24f), f.L(0.07f), col);
            line(0.5f, 0.43f, 0.5f, 0.8f);
            break;
    }
}

std::shared_ptr<Image> PaintIcon(Icon icon, int size, Color color) {
    // A zero or negative size still yields a 1x1 image, so the result is never empty.
    const int S = std::clamp(size, 1, 4096);
    // Starts fully transparent, the default fill, so only the icon's own pixels show.
    auto img = Image::Make(S, S);
    Canvas cv(*img);
    DrawIcon(cv, icon, {0, 0, float(S), float(S)}, color);
    return img;
}

}  // namespace engine
