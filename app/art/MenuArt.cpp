/*
 * Paints the menu's pictures on the first call of Get() and keeps that one set for the rest of the
 * process. The note and the knob are drawn here, while the hand and the star come from shared
 * painters.
 */
#include "app/art/MenuArt.h"

#include <algorithm>

#include "app/art/ArtKit.h"
#include "app/art/CourseArt.h"
#include "engine/render/Canvas.h"
#include "engine/render/Paint.h"

namespace app {
namespace {
using engine::Color;
using engine::Vec2;

// Two beamed quavers.
std::shared_ptr<engine::Image> PaintMusicNote(int size) {
    auto img = engine::Image::Make(size, size);
    engine::Canvas c(*img);
    const float s = static_cast<float>(size);
    const Color white = Color::White();
    const float stem = s * 0.07f;
    c.FillCircle({s * 0.3f, s * 0.74f}, s * 0.13f, white);
    c.FillCircle({s * 0.72f, s * 0.64f}, s * 0.13f, white);
    c.StrokeLine({s * 0.4f, s * 0.72f}, {s * 0.4f, s * 0.2f}, stem, white);
    c.StrokeLine({s * 0.82f, s * 0.62f}, {s * 0.82f, s * 0.1f}, stem, white);
    // The beam slants upwards to the right and covers the tops of both stems, at 0.2 and 0.1 of
    // the size.
    const Vec2 beam[] = {
        {s * 0.37f, s * 0.16f}, {s * 0.85f, s * 0.05f}, {s * 0.85f, s * 0.2f}, {s * 0.37f, s * 0.31f}};
    c.FillPolygon(beam, white);
    return img;
}

std::shared_ptr<engine::Image> PaintKnob(int size) {
    auto img = engine::Image::Make(size, size);
    const float s = static_cast<float>(size), r = s * 0.4f;
    // The shadow has the knob's radius but sits 0.06 of the size lower, 4.8 pixels at 80, so it
    // shows mainly underneath.
    const Vec2 centre{s * 0.5f, s * 0.47f}, shadow{s * 0.5f, s * 0.53f};
    art::PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdCircle(p, centre, r);
        // The face is tested first and returns early, so the shadow is painted just where the face
        // has no coverage.
        if (d <= 0.5f) {
            const float t = (p.y - (centre.y - r)) / (2 * r);
            Color c = art::Mix(Color::White(), Color::Rgb8(226, 228, 240), t);
            c.a = std::clamp(0.5f - d, 0.f, 1.f);
            return c;
        }
        const float ds = engine::SdCircle(p, shadow, r);
        const float a = std::max(0.f, 1 - ds / (s * 0.08f));
        return Color{0.1f, 0.08f, 0.25f, 0.35f * a * a};
    });
    return img;
}
}  // namespace

const MenuArt& MenuArt::Get() {
    static const MenuArt art = [] {
        MenuArt a;
        a.musicNote = art::MakeSprite("MusicNote", PaintMusicNote(96));
        a.knob = art::MakeSprite("Knob", PaintKnob(80));
        a.finger = art::MakeSprite("FingerUi", art::PaintFinger(96, 120));
        a.star = art::MakeSprite(
            "StarGold", engine::PaintStar(96, Color::Rgb8(255, 232, 110), Color::Rgb8(250, 160, 30), 5, 0.45f,
                                          Color::Rgb8(190, 100, 20), 3));
        return a;
    }();
    return art;
}

}  // namespace app
