/*
 * Paints the ranking screen's medals, cups, badges, avatar masks, tabs and prize art. Small
 * helpers for digits and metal discs are shared by the larger painters, which stack shapes from
 * back to front, so the order of the drawing calls decides what covers what. A Metal carries three
 * matching colours, which lets one painter serve gold, silver, bronze and the plain tints.
 * RankArt::Paint() fixes sizes and names and turns the images into sprites; Get() does this once,
 * on first use, and then returns the same set.
 */
#include "app/art/RankArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"
#include "engine/render/Icons.h"
#include "engine/render/Paint.h"

namespace app {
namespace {

using art::Mix;
using art::Shade;
using engine::Canvas;
using engine::Color;
using engine::Rect;
using engine::Vec2;

// A metal: the lit top, the deep bottom and the rim.
struct Metal {
    Color light, deep, rim;
};
const Metal kGold{Color::Rgb8(255, 236, 120), Color::Rgb8(240, 160, 20), Color::Rgb8(176, 100, 8)};
const Metal kSilver{Color::Rgb8(246, 248, 255), Color::Rgb8(170, 182, 204), Color::Rgb8(104, 114, 140)};
const Metal kBronze{Color::Rgb8(255, 204, 150), Color::Rgb8(204, 118, 58), Color::Rgb8(132, 70, 30)};
const Metal kGrey{Color::Rgb8(222, 224, 236), Color::Rgb8(160, 164, 184), Color::Rgb8(112, 116, 140)};
const Metal kBlue{Color::Rgb8(140, 210, 255), Color::Rgb8(50, 120, 236), Color::Rgb8(30, 70, 170)};
const Metal kGreen{Color::Rgb8(170, 240, 130), Color::Rgb8(52, 170, 80), Color::Rgb8(26, 110, 50)};
constexpr float kDegToRad = 3.14159265f / 180;

// Indexed by rank - 1, as is kRibbon below, so a rank must be 1, 2 or 3; PaintMedal does not check
// it.
const Metal kMedalMetals[] = {kGold, kSilver, kBronze};
const Color kRibbon[] = {Color::Rgb8(236, 60, 72), Color::Rgb8(60, 120, 236), Color::Rgb8(40, 170, 110)};

// Fixes the scale at 100 pixels per unit, which makes a medal 72 pixels wide 0.72 units wide.
engine::SpriteRef Sprite(const char* name, std::shared_ptr<engine::Image> image) {
    return art::MakeSprite(name, std::move(image), 100);
}

// The digits 1 to 3 as strokes inside `box` (image space, y down).
void DrawDigit(Canvas& c, int digit, const Rect& box, float width, Color color) {
    // Maps fractions of the box to pixels, so the strokes below read as positions in a unit square
    // with (0, 0) at the top left.
    auto at = [&](float u, float v) { return Vec2{box.x + u * box.width, box.y + v * box.height}; };
    // Arc radii use the shorter side, which keeps the curves circular in a box that is not square.
    const float s = std::min(box.width, box.height);
    if (digit == 1) {
        c.StrokeLine(at(0.55f, 0.12f), at(0.55f, 0.88f), width, color);
        c.StrokeLine(at(0.55f, 0.12f), at(0.32f, 0.32f), width, color);
    } else if (digit == 2) {
        const Vec2 centre = at(0.5f, 0.34f);
        const float r = s * 0.22f;
        // Starts just above the left side at 190 degrees and sweeps 205 over the top, to end at
        // 395, that is 35 degrees, on the lower right.
        c.StrokeArc(centre, r, 190, 205, width, color);
        const float end = (190 + 205) * kDegToRad;
        // Computed from the arc's own end angle so that the diagonal begins exactly where the
        // curve stops. If the sweep changes, the sum above must change with it.
        const Vec2 tail{centre.x + r * std::cos(end), centre.y + r * std::sin(end)};
        c.StrokeLine(tail, at(0.27f, 0.88f), width, color);
        c.StrokeLine(at(0.27f, 0.88f), at(0.76f, 0.88f), width, color);
    } else {
        // Any digit other than 1 or 2 is drawn as a 3. Both arcs open to the left; in a square box
        // the upper one ends at 0.50 of the height and the lower starts at 0.46, close enough for
        // the strokes to merge.
        c.StrokeArc(at(0.5f, 0.31f), s * 0.19f, 200, 250, width, color);
        c.StrokeArc(at(0.5f, 0.67f), s * 0.21f, 270, 250, width, color);
    }
}

// A disc with a metal gradient, a rim and a soft highlight.
void DrawMetalDisc(Canvas& c, Vec2 centre, float r, const Metal& m) {
    // The bounds reach 2 pixels past the disc on each side to leave room for its softened edge.
    c.Fill([=](Vec2 p) { return engine::SdCircle(p, centre, r); },
           Rect{centre.x - r - 2, centre.y - r - 2, 2 * r + 4, 2 * r + 4},
           Canvas::VerticalGradient(centre.y - r, centre.y + r, m.light, m.deep));
    // Centred at 0.91 of the radius and 0.12 wide, the rim covers 0.85 to 0.97 and so stays within
    // the disc.
    c.StrokeCircle(centre, r - r * 0.09f, r * 0.12f, Mix(m.rim, m.deep, 0.3f));
    c.StrokeCircle(centre, r * 0.72f, std::max(1.5f, r * 0.04f), Color(1, 1, 1, 0.35f));
    // Gloss on the upper left.
    c.Fill(
        [=](Vec2 p) {
            // The centre lies 0.43 of the radius from the disc's centre, so the spot reaches out
            // to 0.78 and never crosses the rim.
            return engine::SdCircle(p, {centre.x - r * 0.25f, centre.y - r * 0.35f}, r * 0.35f);
        },
        Rect{centre.x - r, centre.y - r, 2 * r, 2 * r}, Color(1, 1, 1, 0.22f));
}

// A medal on two ribbon tails, with its rank.
std::shared_ptr<engine::Image> PaintMedal(int w, int h, int rank) {
    auto img = engine::Image::Make(w, h);
    Canvas c(*img);
    const float r = w * 0.42f;
    // Places the disc 3 pixels above the bottom edge; the space left on top is for the ribbon. At
    // 72 x 84 the radius is 30.24 and the centre lies at y = 50.76.
    const Vec2 centre{w * 0.5f, h - r - 3};
    const Color ribbon = kRibbon[rank - 1];
    const float top = 2, ribbonW = w * 0.22f;
    for (int side : {-1, 1}) {
        // The tails run apart towards the top: their middles are 0.08 of the width off centre at
        // the disc and 0.30 at the upper end.
        const float x0 = w * 0.5f + side * w * 0.08f;
        const float x1 = w * 0.5f + side * w * 0.30f;
        std::vector<Vec2> tail = {{x1 - ribbonW * 0.5f, top},
                                  {x1 + ribbonW * 0.5f, top},
                                  {x0 + ribbonW * 0.5f * side, centre.y},
                                  {x0 - ribbonW * 0.5f * side, centre.y}};
        c.FillPolygon(tail, side < 0 ? ribbon : Shade(ribbon, -0.2f));
    }
    const Metal& m = kMedalMetals[rank - 1];
    // Has to follow the tails, which end at the height of the disc's centre: the disc hides those
    // ends.
    DrawMetalDisc(c, centre, r, m);
    // The digit's square is 1.05 radii wide, so its corners are about 0.74 radii from the centre
    // and the figure clears the rim.
    const float digit = r * 1.05f;
    DrawDigit(c, rank, Rect{centre.x - digit * 0.5f, centre.y - digit * 0.5f, digit, digit},
              std::max(3.f, r * 0.2f), Shade(m.rim, -0.15f));
    return img;
}

// A cup with handles on a stepped foot.
std::shared_ptr<engine::Image> PaintTrophy(int size, const Metal& m) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    // One gradient over nearly the full height is shared by the bowl and the upper step of the
    // foot, so both seem lit by the same light instead of each running from light to dark.
    const auto metal = Canvas::VerticalGradient(s * 0.08f, s * 0.92f, m.light, m.deep);
    const float handleW = std::max(2.f, s * 0.07f);
    // Left half circle from 90 to 270 degrees, then the right half from 270 to 450. They are drawn
    // before the bowl, which covers their inner ends.
    c.StrokeArc({s * 0.27f, s * 0.33f}, s * 0.13f, 90, 180, handleW, m.rim);
    c.StrokeArc({s * 0.73f, s * 0.33f}, s * 0.13f, 270, 180, handleW, m.rim);
    // Bowl: a rounded top edge narrowing to the stem.
    const std::vector<Vec2> bowl = {{s * 0.24f, s * 0.12f}, {s * 0.76f, s * 0.12f}, {s * 0.70f, s * 0.44f},
                                    {s * 0.58f, s * 0.56f}, {s * 0.42f, s * 0.56f}, {s * 0.30f, s * 0.44f}};
    c.Fill([&](Vec2 p) { return engine::SdPolygon(p, bowl); }, Rect{0, 0, s, s}, metal);
    // The stem starts 0.02 of the size inside the bowl and ends 0.02 inside the upper step, so no
    // background shows at the joints. The lower step overlaps the upper one in the same way.
    c.FillRoundedRect(Rect{s * 0.44f, s * 0.54f, s * 0.12f, s * 0.2f}, s * 0.03f, m.deep);
    c.FillRoundedRect(Rect{s * 0.3f, s * 0.72f, s * 0.4f, s * 0.1f}, s * 0.03f, metal);
    c.FillRoundedRect(Rect{s * 0.22f, s * 0.8f, s * 0.56f, s * 0.12f}, s * 0.04f, Shade(m.rim, 0.1f));
    c.StrokeLine({s * 0.34f, s * 0.2f}, {s * 0.38f, s * 0.4f}, std::max(2.f, s * 0.05f),
                 Color(1, 1, 1, 0.45f));
    return img;
}

// A rosette badge: a star on a disc.
std::shared_ptr<engine::Image> PaintBadge(int size, const Metal& m) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    const Vec2 centre{s * 0.5f, s * 0.5f};
    DrawMetalDisc(c, centre, s * 0.42f, m);
    std::vector<Vec2> star;
    // Ten points 36 degrees apart, beginning at -90, which is straight up with y down. Even ones
    // lie on the outer radius and odd ones on the inner: 26.4 and 11 pixels for a badge of 110.
    for (int i = 0; i < 10; ++i) {
        const float a = (-90 + i * 36) * kDegToRad;
        const float r = (i % 2 ? 0.1f : 0.24f) * s;
        star.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    c.FillPolygon(star, Color(1, 1, 1, 0.92f));
    return img;
}

// Head and shoulders on a soft blue disc.
std::shared_ptr<engine::Image> PaintDefaultAvatar(int size) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    // Fills the square right into its corners; the rounding comes from a mask laid over the
    // avatar, not from this image.
    c.FillRoundedRect(Rect{0, 0, s, s}, 0,
                      Canvas::VerticalGradient(0, s, Color::Rgb8(196, 206, 250), Color::Rgb8(140, 150, 220)));
    const Color figure = Color::Rgb8(246, 248, 255);
    c.FillCircle({s * 0.5f, s * 0.4f}, s * 0.19f, figure);
    c.Fill(
        [=](Vec2 p) {
            // The circle's centre is just below the image, so only its upper part shows, as
            // shoulders. They begin at 0.64 of the size, a little below the head, which ends at
            // 0.59.
            return engine::SdCircle(p, {s * 0.5f, s * 1.02f}, s * 0.38f);
        },
        Rect{0, 0, s, s}, figure);
    return img;
}

// Corners in `card` colour around a clear disc. The mask is drawn a little larger than the avatar, so its
// corners also hide the square's own edges.
constexpr float kMaskHoleRadius = 0.45f;
std::shared_ptr<engine::Image> PaintRoundMask(int size, Color card) {
    auto img = engine::Image::Make(size, size);
    const float s = static_cast<float>(size);
    art::PaintPixels(*img, [=](Vec2 p) {
        const float d = engine::SdCircle(p, {s * 0.5f, s * 0.5f}, s * kMaskHoleRadius);
        Color out = card;
        // The reverse of the usual coverage: clear inside the circle, opaque outside, with a ramp
        // one pixel wide. The corners blend in only when the card behind has the same colour as
        // `card`.
        out.a = std::clamp(0.5f + d, 0.f, 1.f);
        return out;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintTab(int w, int h, Color top, Color bottom, Color rim) {
    auto img = engine::Image::Make(w, h);
    Canvas c(*img);
    const Rect body{1, 1, w - 2.f, h - 2.f};
    // Corner radii here are fixed pixels and do not follow the size. On a 96 x 80 tab, a body 94
    // wide with corners of 26 keeps 42 straight pixels along the top.
    c.FillRoundedRect(body, 26, Canvas::VerticalGradient(0, static_cast<float>(h), top, bottom));
    c.StrokeRoundedRect(Rect{2, 2, w - 4.f, h - 4.f}, 25, 3, rim);
    c.FillRoundedRect(Rect{10, 6, w - 20.f, h * 0.34f}, 14, Color(1, 1, 1, 0.18f));
    return img;
}

// The prize card: warm red with a gold rim.
std::shared_ptr<engine::Image> PaintPrizeCard(int size) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    c.FillRoundedRect(Rect{1, 1, s - 2, s - 2}, 32,
                      Canvas::VerticalGradient(0, s, Color::Rgb8(255, 112, 86), Color::Rgb8(214, 44, 62)));
    // The radii shrink as the outlines move inwards, 32, 30 and 24 at insets of 1, 3 and 10, which
    // keeps the corners nearly concentric.
    c.StrokeRoundedRect(Rect{3, 3, s - 6, s - 6}, 30, 5, Color::Rgb8(255, 214, 110));
    c.StrokeRoundedRect(Rect{10, 10, s - 20, s - 20}, 24, 2, Color(1, 0.9f, 0.6f, 0.5f));
    return img;
}

// A red envelope with a gold clasp.
std::shared_ptr<engine::Image> PaintRedPacket(int w, int h) {
    auto img = engine::Image::Make(w, h);
    Canvas c(*img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.FillRoundedRect(Rect{2, 2, fw - 4, fh - 4}, fw * 0.12f,
                      Canvas::VerticalGradient(0, fh, Color::Rgb8(255, 84, 72), Color::Rgb8(200, 24, 40)));
    // The flap.
    c.Fill(
        [=](Vec2 p) {
            // The flap is the lower part of a large circle centred above the image. At 120 x 150
            // the centre is at y = -18 and the radius 86.4, so the flap's lowest point is y =
            // 68.4, and the clasp at y = 72 sits over it.
            return engine::SdCircle(p, {fw * 0.5f, -fh * 0.12f}, fw * 0.72f);
        },
        Rect{0, 0, fw, fh * 0.6f}, Color::Rgb8(236, 48, 56));
    // Same centre and radius as the flap, so the line follows its edge. The sweep from 20 to 160
    // degrees is symmetric about 90, straight down.
    c.StrokeArc({fw * 0.5f, -fh * 0.12f}, fw * 0.72f, 20, 140, std::max(2.f, fw * 0.03f),
                Color::Rgb8(170, 16, 30, 160));
    const Vec2 clasp{fw * 0.5f, fh * 0.48f};
    c.FillCircle(clasp, fw * 0.17f, Color::Rgb8(255, 214, 90));
    c.StrokeCircle(clasp, fw * 0.17f, std::max(1.5f, fw * 0.025f), Color::Rgb8(200, 130, 20));
    c.FillRoundedRect(Rect{clasp.x - fw * 0.07f, clasp.y - fw * 0.07f, fw * 0.14f, fw * 0.14f}, fw * 0.02f,
                      Color::Rgb8(230, 150, 30));
    return img;
}

// Soft rays around a centre.
std::shared_ptr<engine::Image> PaintRays(int size) {
    auto img = engine::Image::Make(size, size);
    const float s = static_cast<float>(size);
    art::PaintPixels(*img, [=](Vec2 p) {
        const Vec2 d{p.x - s * 0.5f, p.y - s * 0.5f};
        // Scaled so that 1 is the distance to the middle of a side. Everything from there on is
        // clear, which keeps the square's corners from showing.
        const float r = std::sqrt(d.x * d.x + d.y * d.y) / (s * 0.5f);
        if (r >= 1) return Color::Clear();
        const float a = std::atan2(d.y, d.x);
        // Twelve rays, one for each period of the cosine. The factor has to be a whole number, or
        // a seam would appear on the left, where atan2 jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(a * 12);
        const float fall = (1 - r) * (1 - r);
        Color col = Color::Rgb8(255, 236, 150);
        // Between rays the strength is 0.25, along them 0.80, both multiplied by the fall-off.
        // Halfway out that factor is 0.25, which gives alphas of about 0.06 and 0.20.
        col.a = std::clamp(fall * (0.25f + 0.55f * ray), 0.f, 1.f);
        return col;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintArrow(int w, int h, bool up, Color color) {
    auto img = engine::Image::Make(w, h);
    Canvas c(*img);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Seven points going round from the tip, with a 2 pixel inset that leaves room for smooth
    // edges.
    std::vector<Vec2> pts = {{fw * 0.5f, 2},       {fw - 2, fh * 0.55f}, {fw * 0.68f, fh * 0.55f},
                             {fw * 0.68f, fh - 2}, {fw * 0.32f, fh - 2}, {fw * 0.32f, fh * 0.55f},
                             {2, fh * 0.55f}};
    // Mirrors the points from top to bottom: in an image 36 pixels high the tip moves from y = 2
    // to y = 34.
    if (!up)
        for (Vec2& p : pts) p.y = fh - p.y;
    c.FillPolygon(pts, color);
    return img;
}

std::shared_ptr<engine::Image> PaintNotice(int size) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.46f, Color::Rgb8(240, 50, 60));
    // The white ring reaches 0.475 of the size and the red disc 0.46, so no red fringe shows
    // around it, and the ring still fits within the image.
    c.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.44f, s * 0.07f, Color::White());
    c.StrokeLine({s * 0.5f, s * 0.26f}, {s * 0.5f, s * 0.56f}, s * 0.11f, Color::White());
    c.FillCircle({s * 0.5f, s * 0.72f}, s * 0.065f, Color::White());
    return img;
}

// A pointing hand, the finger up.
std::shared_ptr<engine::Image> PaintFinger(int size) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    const Color skin = Color::Rgb8(255, 232, 210), line = Color::Rgb8(150, 96, 70);
    const Rect finger{s * 0.36f, s * 0.06f, s * 0.2f, s * 0.56f};
    const Rect palm{s * 0.3f, s * 0.44f, s * 0.5f, s * 0.46f};
    // Two passes over the same shapes: first enlarged by 4 pixels at size 80 in the line colour,
    // then at true size in the skin colour. The second pass covers the lines between overlapping
    // parts and leaves one outline around the whole hand. Swapping the passes would bury the skin.
    for (float w : {s * 0.05f, 0.f}) {
        const Color col = w > 0 ? line : skin;
        c.FillRoundedRect(Rect{finger.x - w, finger.y - w, finger.width + 2 * w, finger.height + 2 * w},
                          finger.width * 0.5f + w, col);
        c.FillRoundedRect(Rect{palm.x - w, palm.y - w, palm.width + 2 * w, palm.height + 2 * w},
                          s * 0.14f + w, col);
        for (int k = 0; k < 3; ++k) {
            // Three rounded blocks side by side from 0.52 to 0.82 of the width form the folded
            // fingers; they overlap the palm's top, so all of them join up.
            const Rect knuckle{s * (0.52f + k * 0.1f) - w, s * 0.4f - w, s * 0.1f + 2 * w, s * 0.2f + 2 * w};
            c.FillRoundedRect(knuckle, s * 0.05f + w, col);
        }
    }
    c.FillRoundedRect(Rect{finger.x, finger.y + finger.height * 0.5f, finger.width, finger.height * 0.3f},
                      finger.width * 0.4f, skin);
    return img;
}

std::shared_ptr<engine::Image> PaintClock(int size, Color color) {
    auto img = engine::Image::Make(size, size);
    Canvas c(*img);
    const float s = static_cast<float>(size);
    c.StrokeCircle({s * 0.5f, s * 0.5f}, s * 0.4f, s * 0.09f, color);
    // Both hands start at the centre: the first points straight up, the second to the right and
    // slightly down. White paint and a passed colour keep the icon easy to tint.
    c.StrokeLine({s * 0.5f, s * 0.5f}, {s * 0.5f, s * 0.26f}, s * 0.08f, color);
    c.StrokeLine({s * 0.5f, s * 0.5f}, {s * 0.68f, s * 0.58f}, s * 0.08f, color);
    return img;
}

}  // namespace

RankArt RankArt::Paint() {
    RankArt a;
    const char* medalNames[] = {"MedalGold", "MedalSilver", "MedalBronze"};
    // i counts from 0 and ranks from 1, hence i + 1. Both sizes are painted separately under the
    // same sprite name, so the name alone does not tell them apart.
    for (int i = 0; i < 3; ++i) {
        a.medals[static_cast<std::size_t>(i)] = Sprite(medalNames[i], PaintMedal(72, 84, i + 1));
        a.bigMedals[static_cast<std::size_t>(i)] = Sprite(medalNames[i], PaintMedal(180, 210, i + 1));
    }
    // The grey cup comes first, which puts gold, silver and bronze at 1 to 3. In bandIcons below
    // they are at 0 to 2, so an index for one list does not fit the other.
    a.degreeIcons = {Sprite("CupGrey", PaintTrophy(110, kGrey)), Sprite("CupGold", PaintTrophy(110, kGold)),
                     Sprite("CupSilver", PaintTrophy(110, kSilver)),
                     Sprite("CupBronze", PaintTrophy(110, kBronze)),
                     Sprite("BadgeBlue", PaintBadge(110, kBlue))};
    a.bandIcons = {Sprite("BandGold", PaintMedal(60, 70, 1)), Sprite("BandSilver", PaintMedal(60, 70, 2)),
                   Sprite("BandBronze", PaintMedal(60, 70, 3)), Sprite("BandBlue", PaintBadge(60, kBlue)),
                   Sprite("BandGreen", PaintBadge(60, kGreen))};
    // Passed on as an image without going through Sprite(), unlike the other pictures here.
    a.defaultAvatar = PaintDefaultAvatar(kAvatarPx);
    // Eight pixels larger than the avatar, so when centred on it the ring's image extends 4 pixels
    // on each side.
    a.avatarRing = Sprite("AvatarRing", engine::PaintRing(kAvatarPx + 8, 6, Color::Rgb8(255, 200, 80)));
    // The two masks differ in colour alone, one for each card an avatar can lie on. A change to a
    // card's colour constant reaches its mask the next time the art is painted.
    a.rowAvatarMask = Sprite("AvatarMaskRow", PaintRoundMask(kAvatarPx, kRowCard));
    a.ownAvatarMask = Sprite("AvatarMaskOwn", PaintRoundMask(kAvatarPx, kOwnCard));
    a.weeklyIcon =
        Sprite("WeeklyIcon", engine::PaintStar(48, Color::Rgb8(255, 230, 110), Color::Rgb8(250, 150, 30), 5,
                                               0.45f, Color::Rgb8(200, 110, 20), 2));
    a.bestIcon = Sprite("BestIcon", engine::PaintIcon(engine::Icon::Crown, 48, Color::Rgb8(255, 176, 20)));
    a.redPackIcon = Sprite("RedPackIcon", PaintRedPacket(38, 48));
    a.clockIcon = Sprite("ClockIcon", PaintClock(40, Color::White()));
    a.tabOn = Sprite("TabOn", PaintTab(96, 80, Color::Rgb8(255, 214, 90), Color::Rgb8(250, 140, 30),
                                       Color::Rgb8(255, 246, 200)));
    a.tabOff = Sprite("TabOff", PaintTab(96, 80, Color::Rgb8(124, 110, 226), Color::Rgb8(88, 72, 190),
                                         Color::Rgb8(150, 140, 240)));
    // Two borders plus 16 pixels: the corners stay within the borders, and the 16 in between can
    // stretch.
    a.prizeCard = Sprite("PrizeCard", PaintPrizeCard(2 * static_cast<int>(kCardBorder) + 16));
    a.redPacket = Sprite("RedPacket", PaintRedPacket(120, 150));
    a.rays = Sprite("Rays", PaintRays(320));
    a.upArrow = Sprite("RankUp", PaintArrow(30, 36, true, Color::Rgb8(60, 200, 90)));
    a.downArrow = Sprite("RankDown", PaintArrow(30, 36, false, Color::Rgb8(240, 70, 70)));
    a.notice = Sprite("Notice", PaintNotice(40));
    a.finger = Sprite("Finger", PaintFinger(80));
    a.trophy = Sprite("Trophy", PaintTrophy(72, kGold));
    return a;
}

// Painting happens inside the first call, so that call is the slow one; later ones only return the
// reference.
const RankArt& RankArt::Get() {
    static const RankArt art = Paint();
    return art;
}

}  // namespace app
