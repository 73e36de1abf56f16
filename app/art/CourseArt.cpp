/*
 * Paints the pointing hand from a few simple shapes measured in fractions of the image. The
 * glove's parts are merged into one distance field and the cuff has another; the nearer of the two
 * gives the outline around the whole hand. Each pixel then gets its fill, creases and ink edge in
 * that order.
 */
#include "app/art/CourseArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"

namespace app::art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

std::shared_ptr<engine::Image> PaintFinger(int width, int height) {
    auto img = engine::Image::Make(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float cx = w * 0.5f;
    const float fr = w * 0.11f;  // index finger radius
    // In pixels from the top-left corner; the shapes union into one glove.
    const Vec2 tip{cx, h * kFingerTipY + fr}, knuckle{cx, h * 0.5f};
    const Rect palm{cx - w * 0.3f, h * 0.44f, w * 0.62f, h * 0.42f};
    const Vec2 thumbA{cx - w * 0.2f, h * 0.66f}, thumbB{cx - w * 0.38f, h * 0.5f};
    const Vec2 folded[] = {
        {cx + w * 0.2f, h * 0.5f}, {cx + w * 0.3f, h * 0.58f}, {cx + w * 0.33f, h * 0.68f}};
    const Rect cuff{cx - w * 0.26f, h * 0.82f, w * 0.56f, h * 0.15f};
    // The smallest of the distances is the union of the shapes, so no inner borders appear between
    // them. The tip's centre lies one finger radius below kFingerTipY, which puts the top of the
    // rounded finger exactly on that height.
    auto glove = [&](Vec2 p) {
        float d = engine::SdSegment(p, tip, knuckle) - fr;
        d = std::min(d, engine::SdRoundedRect(p, palm, w * 0.16f));
        d = std::min(d, engine::SdSegment(p, thumbA, thumbB) - w * 0.095f);
        for (Vec2 f : folded) d = std::min(d, engine::SdCircle(p, f, w * 0.1f));
        return d;
    };
    // At least two pixels, so the outline survives at small sizes: a width of 40 would otherwise
    // give 1.4.
    const float outline = std::max(2.f, w * 0.035f);
    const Color ink = Color::Rgb8(60, 44, 90);
    const Color light = Color::Rgb8(255, 255, 255), shade = Color::Rgb8(206, 214, 240);
    const Color cuffTop = Color::Rgb8(120, 200, 255), cuffBottom = Color::Rgb8(40, 120, 230);
    PaintPixels(*img, [&](Vec2 p) {
        const float dCuff = engine::SdRoundedRect(p, cuff, w * 0.06f);
        const float dGlove = glove(p);
        const float d = std::min(dCuff, dGlove);
        // The ink has faded out half a pixel beyond the outline, so the rest can be skipped.
        if (d > outline + 1) return Color::Clear();
        Color c;
        // Where cuff and glove overlap, the pixel goes to the shape it lies deeper in.
        if (dCuff < 0 && dCuff <= dGlove) {
            c = Mix(cuffTop, cuffBottom, (p.y - cuff.y) / cuff.height);
        } else {
            // Lit from the upper left: the right side of the glove and the finger's edge are shaded.
            const float side = Smooth(-0.2f * w, 0.35f * w, p.x - cx);
            c = Mix(light, shade, side * 0.8f + Smooth(-outline * 3, 0, dGlove) * 0.3f);
        }
        const float inside = std::clamp(0.5f - d, 0.f, 1.f);
        const float ring = std::clamp(0.5f - (d - outline), 0.f, 1.f);
        // Crease lines between the folded fingers and the palm.
        for (Vec2 f : folded) {
            const float crease = std::abs(engine::SdCircle(p, f, w * 0.1f));
            // Only the left half of each folded finger's circle is drawn, fading within 1.2 pixels
            // of it.
            if (crease < 1.2f && p.x < f.x) c = Mix(c, ink, 0.5f * (1 - crease / 1.2f));
        }
        // Outside the shape the colour is pure ink, and the wider ring coverage below keeps it
        // visible there.
        Color out = Mix(ink, c, inside);
        out.a = std::max(ring, inside);
        return out;
    });
    return img;
}

}  // namespace app::art
