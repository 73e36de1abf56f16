#include "app/art/RewardArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"
#include "engine/render/Paint.h"

namespace app {
namespace {

using art::Mix;
using art::PaintPixels;
using art::Shade;
using art::Smooth;
using engine::Color;
using engine::Rect;
using engine::Vec2;

const Color kRedTop = Color::Rgb8(246, 86, 70);
const Color kRedBottom = Color::Rgb8(200, 28, 44);
const Color kFlapTop = Color::Rgb8(226, 56, 58);
const Color kFlapBottom = Color::Rgb8(238, 72, 64);
const Color kGoldLight = Color::Rgb8(255, 242, 176);
const Color kGold = Color::Rgb8(246, 188, 64);
const Color kGoldDeep = Color::Rgb8(196, 124, 24);

// The envelope at half its design size (drawn twice as large): gradients scale without a seam and it paints
// in a quarter of the time.
std::shared_ptr<engine::Image> PaintEnvelope(int w, int h) {
    auto img = engine::Image::Make(w, h);
    const Rect body{1, 1, w - 2.f, h - 2.f};
    const float radius = w * 0.08f;
    const float cx = w * 0.5f;
    // The flap's lower edge: an arc from the sides down to the seal in the middle.
    auto flapEdge = [&](float x) {
        const float u = (x - cx) / (w * 0.5f);
        return h * 0.25f + h * 0.09f * (1 - u * u);
    };
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float ty = (p.y - body.y) / body.height;
        Color c = Mix(kRedTop, kRedBottom, ty);
        const float edge = flapEdge(p.x);
        const float below = p.y - edge;
        if (below < 0) {
            c = Mix(kFlapTop, kFlapBottom, p.y / edge);
            // A lit rim along the flap's edge.
            c = Mix(c, Shade(kFlapBottom, 0.25f), (1 - Smooth(0, 3, -below)) * 0.6f);
        } else {
            // The flap casts a soft shadow on the body.
            c = Shade(c, -0.28f * (1 - Smooth(0, h * 0.05f, below)));
        }
        // A thin golden line inset from the edge.
        const float depth = -d;
        const float inset = w * 0.035f;
        const float line = 1 - Smooth(0.4f, 1.4f, std::fabs(depth - inset));
        c = Mix(c, kGold, line * 0.55f);
        c.a = cov;
        return c;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintSeal(int size) {
    auto img = engine::Image::Make(size, size);
    const float r = size * 0.5f - 1;
    const Vec2 centre{size * 0.5f, size * 0.5f};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdCircle(p, centre, r);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float ty = (p.y - (centre.y - r)) / (2 * r);
        Color c = Mix(kGoldLight, kGold, ty);
        const float rim = size * 0.07f;
        c = Mix(c, Mix(kGold, kGoldDeep, ty), 1 - Smooth(rim - 1, rim + 1, depth));
        // An engraved inner ring.
        const float ring = 1 - Smooth(0.5f, 1.8f, std::fabs(depth - size * 0.14f));
        c = Mix(c, kGoldDeep, ring * 0.7f);
        // Gloss on the upper half.
        c = Shade(c, 0.22f * (1 - Smooth(0.1f, 0.55f, ty)));
        c.a = cov;
        return c;
    });
    return img;
}

// Rays fading out from the centre; a quarter of the design size.
std::shared_ptr<engine::Image> PaintRays(int size) {
    auto img = engine::Image::Make(size, size);
    const Vec2 centre{size * 0.5f, size * 0.5f};
    constexpr int kRays = 14;
    PaintPixels(*img, [&](Vec2 p) {
        const Vec2 v{p.x - centre.x, p.y - centre.y};
        const float dist = std::sqrt(v.x * v.x + v.y * v.y) / (size * 0.5f);
        if (dist >= 1) return Color::Clear();
        const float angle = std::atan2(v.y, v.x);
        const float ray = 0.5f + 0.5f * std::cos(angle * kRays);
        const float a =
            std::pow(ray, 2.f) * std::pow(1 - dist, 1.2f) * 0.8f + (1 - Smooth(0, 0.6f, dist)) * 0.4f;
        return Color{1.f, 0.9f, 0.55f, a};
    });
    return img;
}

}  // namespace

RewardArt RewardArt::Paint() {
    using art::MakeSprite;
    RewardArt a;
    a.envelope = MakeSprite("Envelope", PaintEnvelope(280, 360), 50);
    a.seal = MakeSprite("EnvelopeSeal", PaintSeal(150));
    a.rays = MakeSprite("EnvelopeRays", PaintRays(175), 25);
    a.stamp = MakeSprite("WithdrawnStamp", engine::PaintRing(130, 7, Color::Rgb8(222, 52, 52)));
    a.coin = MakeSprite("Coin", PaintSeal(56));
    return a;
}

const RewardArt& RewardArt::Get() {
    static const RewardArt art = Paint();
    return art;
}

}  // namespace app
