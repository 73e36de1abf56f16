/*
 * Builds the overlay's pictures in memory and hands them out as ready sprites. Painters take a
 * pixel size and return a new image, drawn either by a per-pixel function of the distance to an
 * outline or by stacking filled shapes from back to front. HudArt::Paint() picks the sizes and
 * colours and wraps the results, and Get() runs it on first use and keeps that one set. Most
 * measures are fractions of the size passed in, so a picture can be repainted larger without new
 * numbers.
 */
#include "app/art/HudArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"
#include "engine/render/Icons.h"
#include "engine/render/Paint.h"

namespace app {
namespace {
using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr Color kPacketRed = Color::Rgb8(238, 62, 54);
constexpr Color kPacketDeep = Color::Rgb8(176, 24, 36);
constexpr Color kGold = Color::Rgb8(255, 214, 92);
constexpr Color kGoldDeep = Color::Rgb8(226, 146, 24);

// Half the size less one pixel as corner radius turns the square into a circle with a clear pixel
// around it: at 112 pixels the radius is 55, the bevel 6.72 and the border 3.36 pixels wide.
std::shared_ptr<engine::Image> PaintRoundButton(const palette::BlockHue& hue, int size) {
    engine::GlossyRectStyle s;
    s.width = s.height = size;
    s.radius = size * 0.5f - 1;
    s.top = hue.light;
    s.bottom = hue.base;
    s.bevelWidth = size * 0.06f;
    s.bevelLight = 0.5f;
    s.bevelDark = 0.4f;
    s.highlight = 0.35f;
    s.highlightHeight = 0.48f;
    s.border = art::Shade(hue.base, -0.45f);
    // The floor of 1.5 pixels keeps the outline visible on small buttons; the 3% share takes over
    // above 50 pixels.
    s.borderWidth = std::max(1.5f, size * 0.03f);
    return engine::PaintGlossyRect(s);
}

// A dark glass pill with a light rim, for values in the top bar.
std::shared_ptr<engine::Image> PaintPill(int width, int height) {
    auto img = engine::Image::Make(width, height);
    const Rect body{1, 1, width - 2.f, height - 2.f};
    const float radius = body.height * 0.5f;
    art::PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        // The distance is negative inside the outline. Coverage ramps across one pixel to smooth
        // the edge: 1 at d = -0.5, 0.5 on the outline and 0 at d = 0.5.
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float ty = (p.y - body.y) / body.height;
        const float rim = 1 - art::Smooth(1, 3.5f, -d);
        Color c = art::Mix(Color::Rgb8(26, 24, 70), Color::Rgb8(14, 14, 44), ty);
        // The rim light weakens from 0.9 at the top to 0.4 at the bottom, as if lit from above.
        // The alpha below then goes from 0.82 on the glass to 1 on the full rim, so the rim stays
        // crisp over a bright background.
        c = art::Mix(c, Color::Rgb8(150, 160, 255), rim * (0.9f - 0.5f * ty));
        c.a = cov * (0.82f + 0.18f * rim);
        return c;
    });
    return img;
}

// A red packet: body, a darker flap across the top, a gold seal where the flap closes.
std::shared_ptr<engine::Image> PaintRedPacket(int width, int height) {
    auto img = engine::Image::Make(width, height);
    engine::Canvas cv(*img);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Rect body{w * 0.08f, h * 0.04f, w * 0.84f, h * 0.92f};
    const float r = w * 0.12f;
    cv.FillRoundedRect(body, r,
                       engine::Canvas::VerticalGradient(body.y, body.yMax(), kPacketRed, kPacketDeep));
    // The flap: a shallow curve from the top corners down to the seal.
    const float flapY = body.y + body.height * 0.36f;
    // The larger of two distances gives the overlap of two shapes, here the packet's outline and
    // the area above the curve. That keeps the flap inside the rounded corners without a separate
    // clip.
    cv.Fill(
        [&](Vec2 p) {
            const float inBody = engine::SdRoundedRect(p, body, r);
            const float dx = (p.x - body.center().x) / (body.width * 0.5f);
            // dx runs from -1 to 1 across the packet. In the middle the edge lies 0.36 + 0.06 =
            // 0.42 of the body height down, at the sides 0.36 * 0.65 = 0.234, so the flap dips
            // towards the seal.
            const float edge =
                body.y + (flapY - body.y) * (1 - 0.35f * dx * dx) + body.height * 0.06f * (1 - dx * dx);
            return std::max(inBody, p.y - edge);
        },
        body,
        engine::Canvas::VerticalGradient(body.y, flapY, Color::Rgb8(255, 96, 84), Color::Rgb8(214, 40, 44)));
    const Vec2 seal{body.center().x, flapY + body.height * 0.04f};
    // The darker disc goes first and the smaller gold one over it, which leaves a ring 0.04 of the
    // width wide: about 2.6 pixels on the 64 pixel packet, 8 on the 200 pixel one.
    cv.FillCircle(seal, w * 0.2f, kGoldDeep);
    cv.FillCircle(seal, w * 0.16f, kGold);
    // Two slanted strokes and a vertical one meet at the same point just below the seal's centre
    // and form a Y.
    cv.StrokeLine({seal.x - w * 0.06f, seal.y - w * 0.05f}, {seal.x, seal.y + w * 0.01f}, w * 0.035f,
                  kGoldDeep);
    cv.StrokeLine({seal.x + w * 0.06f, seal.y - w * 0.05f}, {seal.x, seal.y + w * 0.01f}, w * 0.035f,
                  kGoldDeep);
    cv.StrokeLine({seal.x, seal.y + w * 0.01f}, {seal.x, seal.y + w * 0.09f}, w * 0.035f, kGoldDeep);
    // Drawn after the flap so that the outline runs unbroken over the flap's edge as well.
    cv.StrokeRoundedRect(body, r, std::max(1.5f, w * 0.025f), Color::Rgb8(130, 10, 24, 200));
    return img;
}

// A golden ribbon with folded tails, for the record banners.
std::shared_ptr<engine::Image> PaintRibbon(int width, int height) {
    auto img = engine::Image::Make(width, height);
    engine::Canvas cv(*img);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float tail = h * 0.75f;
    // Tails behind, darker.
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left tail and side 1 its mirror image. At 140 pixels high a tail is 136.5
        // wide while the band starts at 105, so 31.5 pixels stay tucked behind the band and no gap
        // can show.
        const float x0 = side ? w - tail * 1.3f : 0, x1 = side ? w : tail * 1.3f;
        const float notch = side ? w - tail * 0.35f : tail * 0.35f;
        const float inner = side ? x0 : x1;
        const Vec2 pts[] = {{side ? x1 : x0, h * 0.22f},
                            {inner, h * 0.22f},
                            {inner, h * 0.96f},
                            {side ? x1 : x0, h * 0.96f},
                            {notch, h * 0.59f}};
        // The fifth point lies inwards from the outer end, halfway down the tail, and cuts the
        // swallowtail notch.
        cv.FillPolygon(pts, Color::Rgb8(196, 112, 20));
    }
    // The band takes what the tails leave: 640 - 2 * 105 = 430 pixels. The width must exceed 1.5
    // times the height or nothing remains for it.
    const Rect band{tail, h * 0.04f, w - 2 * tail, h * 0.78f};
    cv.FillRoundedRect(
        band, h * 0.08f,
        engine::Canvas::VerticalGradient(band.y, band.yMax(), Color::Rgb8(255, 236, 140), kGoldDeep));
    cv.FillRoundedRect({band.x, band.y + band.height * 0.08f, band.width, band.height * 0.3f}, h * 0.06f,
                       Color(1, 1, 1, 0.22f));
    cv.StrokeRoundedRect(band, h * 0.08f, std::max(2.f, h * 0.035f), Color::Rgb8(150, 78, 10));
    return img;
}

// A camera body with its lens, the sign of a rewarded video.
std::shared_ptr<engine::Image> PaintVideo(int size) {
    auto img = engine::Image::Make(size, size);
    engine::Canvas cv(*img);
    const float s = static_cast<float>(size);
    const Color white = Color::White();
    cv.FillRoundedRect({s * 0.06f, s * 0.24f, s * 0.6f, s * 0.52f}, s * 0.1f, white);
    // The lens widens away from the body and starts 0.04 of the size to its right, a gap that
    // keeps the two shapes readable when the icon is small.
    const Vec2 lens[] = {
        {s * 0.7f, s * 0.42f}, {s * 0.94f, s * 0.28f}, {s * 0.94f, s * 0.72f}, {s * 0.7f, s * 0.58f}};
    cv.FillPolygon(lens, white);
    const Vec2 play[] = {{s * 0.28f, s * 0.37f}, {s * 0.28f, s * 0.63f}, {s * 0.48f, s * 0.5f}};
    cv.FillPolygon(play, Color::Rgb8(60, 160, 70));
    return img;
}

// Painted in plain white so that a tint gives the final colour. The stem overlaps both the cup and
// the foot by 0.02 of the size, which hides the seams.
std::shared_ptr<engine::Image> PaintTrophy(int size) {
    auto img = engine::Image::Make(size, size);
    engine::Canvas cv(*img);
    const float s = static_cast<float>(size);
    const Color white = Color::White();
    // Cup, handles, stem and foot.
    const Vec2 cup[] = {{s * 0.26f, s * 0.16f}, {s * 0.74f, s * 0.16f}, {s * 0.7f, s * 0.42f},
                        {s * 0.6f, s * 0.56f},  {s * 0.4f, s * 0.56f},  {s * 0.3f, s * 0.42f}};
    cv.FillPolygon(cup, white);
    // Angles grow clockwise because y points down: 90 to 270 degrees is the left half circle, and
    // -90 to 90 on the next line the right one.
    cv.StrokeArc({s * 0.26f, s * 0.3f}, s * 0.11f, 90, 180, s * 0.06f, white);
    cv.StrokeArc({s * 0.74f, s * 0.3f}, s * 0.11f, -90, 180, s * 0.06f, white);
    cv.FillRoundedRect({s * 0.45f, s * 0.54f, s * 0.1f, s * 0.2f}, s * 0.02f, white);
    cv.FillRoundedRect({s * 0.3f, s * 0.72f, s * 0.4f, s * 0.12f}, s * 0.04f, white);
    return img;
}

std::shared_ptr<engine::Image> PaintArrowDown(int size) {
    auto img = engine::Image::Make(size, size);
    engine::Canvas cv(*img);
    const float s = static_cast<float>(size);
    const Vec2 pts[] = {{s * 0.36f, s * 0.08f}, {s * 0.64f, s * 0.08f}, {s * 0.64f, s * 0.5f},
                        {s * 0.88f, s * 0.5f},  {s * 0.5f, s * 0.92f},  {s * 0.12f, s * 0.5f},
                        {s * 0.36f, s * 0.5f}};
    cv.FillPolygon(pts, Color::White());
    return img;
}

// The ends are half circles, since the radius is half the body's height. At 44 x 36 pixels the
// radius is 17 and the curve ends at x = 18, exactly kBarBorder, so 9-slicing stretches the
// straight middle and leaves the ends round.
std::shared_ptr<engine::Image> PaintBar(int width, int height, Color top, Color bottom, Color rim) {
    auto img = engine::Image::Make(width, height);
    engine::Canvas cv(*img);
    const Rect body{1, 1, width - 2.f, height - 2.f};
    const float r = body.height * 0.5f;
    cv.FillRoundedRect(body, r, engine::Canvas::VerticalGradient(body.y, body.yMax(), top, bottom));
    cv.FillRoundedRect({body.x + r * 0.5f, body.y + body.height * 0.12f, body.width - r, body.height * 0.3f},
                       body.height * 0.15f, Color(1, 1, 1, 0.25f));
    // A rim colour with zero alpha means no outline; the gold fill passes Color::Clear() for that.
    if (rim.a > 0) cv.StrokeRoundedRect(body, r, 2, rim);
    return img;
}

std::shared_ptr<engine::Image> PaintSoftRing(int size) {
    auto img = engine::Image::Make(size, size);
    const float c = size * 0.5f, r = size * 0.36f, width = size * 0.12f;
    art::PaintPixels(*img, [&](Vec2 p) {
        // d is the distance from the ring's centre line in units of the fade width. Alpha reaches
        // zero at 0.24 and 0.48 of the size, inside the image's half width of 0.5, so the halo is
        // not cut off. Squaring softens it: halfway out alpha is 0.25.
        const float d = std::fabs(std::hypot(p.x - c, p.y - c) - r) / width;
        const float a = std::max(0.f, 1 - d);
        return Color{1, 1, 1, a * a};
    });
    return img;
}
}  // namespace

HudArt HudArt::Paint() {
    using art::MakeSprite;
    HudArt a;
    // Looks the hue up by the enum's value, so the order of kButtons must follow ButtonColor.
    auto round = [](const char* name, palette::ButtonColor c) {
        return MakeSprite(name, PaintRoundButton(palette::kButtons[static_cast<std::size_t>(c)], 112));
    };
    a.roundOrange = round("RoundOrange", palette::ButtonColor::Orange);
    a.roundBlue = round("RoundBlue", palette::ButtonColor::Blue);
    a.roundPurple = round("RoundPurple", palette::ButtonColor::Purple);
    a.roundGreen = round("RoundGreen", palette::ButtonColor::Green);
    // 76 x 68 pixels: the caps of radius 33 end at x = 34, the slice border, and the 8 pixels
    // between the borders are free to stretch.
    a.pill = MakeSprite("Pill", PaintPill(2 * kPillBorder + 8, 2 * kPillBorder));
    a.redPacket = MakeSprite("RedPacket", PaintRedPacket(64, 80));
    // Same 4:5 shape as the small packet but painted at its own size, which keeps the edges sharp
    // where scaling up 64 pixels would blur them.
    a.envelope = MakeSprite("Envelope", PaintRedPacket(200, 250));
    a.ring = MakeSprite("Ring", engine::PaintRing(256, 26, Color::White()));
    a.softRing = MakeSprite("SoftRing", PaintSoftRing(128));
    a.ribbon = MakeSprite("Ribbon", PaintRibbon(640, 140));
    a.video = MakeSprite("Video", PaintVideo(64));
    a.trophy = MakeSprite("Trophy", PaintTrophy(64));
    a.arrowDown = MakeSprite("ArrowDown", PaintArrowDown(48));
    a.barBack = MakeSprite("BarBack", PaintBar(2 * kBarBorder + 8, 2 * kBarBorder, Color::Rgb8(60, 46, 120),
                                               Color::Rgb8(96, 84, 170), Color::Rgb8(40, 30, 90, 200)));
    a.barFill = MakeSprite("BarFill", PaintBar(2 * kBarBorder + 8, 2 * kBarBorder, Color::Rgb8(255, 226, 110),
                                               kGoldDeep, Color::Clear()));
    return a;
}

// The local static is built on the first call, and the language makes that safe across threads.
// Later calls return the same object, so references to it stay valid while the program runs.
const HudArt& HudArt::Get() {
    static const HudArt art = Paint();
    return art;
}

}  // namespace app
