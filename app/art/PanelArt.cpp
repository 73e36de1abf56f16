/*
 * Paints the panels and button faces as images, computing most of them pixel by pixel from the
 * signed distance to a rounded rectangle. Each of those painters turns the distance into edge
 * coverage and into a depth below the edge, then picks face, rim and shading by that depth and by
 * the height ty, 0 at the top and 1 at the bottom. Callers choose the sizes and own the returned
 * image; no state is kept between calls.
 */
#include "app/art/PanelArt.h"

#include <algorithm>
#include <cmath>

#include "app/art/ArtKit.h"
#include "engine/render/Canvas.h"
#include "engine/render/Paint.h"

namespace app::art {

using engine::Color;
using engine::Rect;
using engine::Vec2;

std::shared_ptr<engine::Image> PaintBoardPanel(int width, int height, float radius, int margin) {
    auto img = engine::Image::Make(width, height);
    const float m = static_cast<float>(margin);
    const Rect body{m, m, width - 2 * m, height - 2 * m};
    // The shadow is the panel's own shape moved down by 35% of the margin, so more of it shows
    // below than above.
    const Rect shadow{m, m + m * 0.35f, width - 2 * m, height - 2 * m};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        if (d > 0) {
            const float ds = engine::SdRoundedRect(p, shadow, radius);
            // Under the shifted shape the shadow is at its full 0.45. Outside it fades with a
            // square, down to nothing at 0.9 of the margin: with a margin of 20 it ends 18 pixels
            // out.
            const float a = ds > 0 ? std::pow(std::max(0.f, 1 - ds / (m * 0.9f)), 2.f) * 0.45f : 0.45f;
            return Color{0.02f, 0.02f, 0.1f, a * std::clamp(d, 0.f, 1.f)};
        }
        const float depth = -d;
        const float ty = (p.y - body.y) / body.height;
        Color c = Mix(Shade(palette::kBoardFill, 0.06f), Shade(palette::kBoardFill, -0.15f), ty);
        // Rim: bright along the top, fading down the sides; a darker line just inside it.
        const float rimW = std::max(2.f, body.width * 0.008f);
        // The rim is full down to half its width and gone at one and a half. A body 500 pixels
        // wide has rimW = 4, so it fades between 2 and 6 pixels deep.
        const float rim = 1 - Smooth(rimW * 0.5f, rimW * 1.5f, depth);
        c = Mix(c, Mix(palette::kBoardRim, Shade(palette::kBoardRim, -0.45f), ty), rim);
        // Multiplying by 1 - rim keeps the dark line from dimming the bright rim where the two
        // overlap.
        const float inner = (1 - Smooth(rimW * 1.5f, rimW * 3.5f, depth)) * (1 - rim);
        c = Shade(c, -0.35f * inner);
        c.a = std::clamp(0.5f - d, 0.f, 1.f);
        return c;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintTrayPanel(int width, int height, float radius) {
    auto img = engine::Image::Make(width, height);
    const Rect body{1, 1, width - 2.f, height - 2.f};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float ty = (p.y - body.y) / body.height;
        const float rim = 1 - Smooth(1, 3, -d);
        // The face fades from 0.10 to 0.05 alpha going down and the rim adds up to 0.16, so the
        // strip stays faint even at its brightest, 0.26 on the top edge.
        const float a = 0.10f - 0.05f * ty + rim * 0.16f;
        return Color{0.75f, 0.8f, 1, a * cov};
    });
    return img;
}

// Measures follow the height alone, so buttons of equal height match whatever their width. At 100
// pixels high the radius is 42, the bevel 8 and the border 2.5.
std::shared_ptr<engine::Image> PaintButton(const palette::BlockHue& hue, int width, int height) {
    engine::GlossyRectStyle s;
    s.width = width;
    s.height = height;
    s.radius = height * 0.42f;
    s.top = hue.light;
    s.bottom = hue.base;
    s.bevelWidth = height * 0.08f;
    s.bevelLight = 0.45f;
    s.bevelDark = 0.4f;
    s.highlight = 0.35f;
    s.highlightHeight = 0.5f;
    s.border = Shade(hue.base, -0.4f);
    s.borderWidth = std::max(1.5f, height * 0.025f);
    return engine::PaintGlossyRect(s);
}

std::shared_ptr<engine::Image> PaintPopupPanel(int width, int height, int headerHeight) {
    auto img = engine::Image::Make(width, height);
    const float rimW = std::max(4.f, width * 0.012f);
    const Rect body{1, 1, width - 2.f, height - 2.f};
    const float radius = std::min(width, height) * 0.07f;
    const float header = static_cast<float>(headerHeight);
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float ty = (p.y - body.y) / body.height;
        Color c = Mix(palette::kPopupFaceTop, palette::kPopupFaceBottom, ty);
        // A header height of 0 leaves the band out, and the test also guards the division by
        // header below.
        if (header > 0 && p.y < body.y + header) {
            const float hy = (p.y - body.y) / header;
            const Color band = Mix(Shade(palette::kPopupRim, 0.25f), palette::kPopupRim, hy);
            // Blends the band into the face over its last 3 pixels, which avoids a jagged line.
            c = Mix(band, c, Smooth(header - 3, header, p.y - body.y));
        }
        // Mixed in after the band so that the rim also frames the header.
        const float rim = 1 - Smooth(rimW - 1, rimW + 1, depth);
        c = Mix(c, Mix(Shade(palette::kPopupRim, 0.1f), Shade(palette::kPopupRim, -0.3f), ty), rim);
        c.a = cov;
        return c;
    });
    return img;
}

std::shared_ptr<engine::Image> PaintPopupFrame(int size, float radius, float rim) {
    auto img = engine::Image::Make(size, size);
    const Rect body{1, 1, size - 2.f, size - 2.f};
    PaintPixels(*img, [&](Vec2 p) {
        const float d = engine::SdRoundedRect(p, body, radius);
        const float cov = std::clamp(0.5f - d, 0.f, 1.f);
        if (cov <= 0) return Color::Clear();
        const float depth = -d;
        const float inRim = 1 - Smooth(rim - 0.8f, rim + 0.8f, depth);
        // A soft shade just inside the rim makes the face look set into the frame.
        const float shade = (1 - Smooth(rim, rim * 2.2f, depth)) * (1 - inRim) * 0.18f;
        // Past 2.2 times the rim the pixels are fully clear: a rim of 10 ends its shade 22 pixels
        // deep. A 9-slice border has to reach beyond that for the centre to stay empty.
        if (inRim <= 0 && shade <= 0) return Color::Clear();
        const float ty = (p.y - body.y) / body.height;
        Color c = Mix(Shade(palette::kPopupRim, 0.25f), Shade(palette::kPopupRim, -0.25f), ty);
        // Adds a thin highlight along the outer 2.5 pixels, strongest at the top and gone at the
        // bottom.
        c = Mix(c, Shade(palette::kPopupRim, 0.55f), (1 - Smooth(0.5f, 2.5f, depth)) * 0.6f * (1 - ty));
        if (inRim > 0) {
            c.a = cov * std::max(inRim, shade);
            return c;
        }
        // Beyond the rim a pixel holds just the dark shade, with its strength in the alpha, so the
        // face drawn underneath shows through.
        return Color{0.1f, 0.08f, 0.3f, cov * shade};
    });
    return img;
}

}  // namespace app::art
