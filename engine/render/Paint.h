#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Ready-made procedural art. Every colour and size is a parameter; images have a transparent margin of about
// one pixel so their edges stay soft when scaled or rotated.

struct GlossyRectStyle {
    int width = 64, height = 64;
    float radius = 10;
    Color top = Color::Rgb8(120, 180, 255), bottom = Color::Rgb8(40, 90, 220);  // vertical gradient
    float bevelWidth = 4;           // lit top-left / shaded bottom-right rim
    float bevelLight = 0.5f;        // 0..1 towards white on the lit rim
    float bevelDark = 0.35f;        // 0..1 towards black on the shaded rim
    float highlight = 0.3f;         // gloss band on the upper part, 0 = none
    float highlightHeight = 0.45f;  // share of the height the gloss covers
    float innerShadow = 0;          // 0..1 darkness cast inward from the top edge (recessed look)
    float innerShadowSize = 6;
    float innerShadowOffset = 3;
    Color border = Color::Clear();
    float borderWidth = 0;
};

// Glossy game block or button face.
std::shared_ptr<Image> PaintGlossyRect(const GlossyRectStyle& style);
std::shared_ptr<Image> PaintRoundedRect(int width, int height, float radius, Color fill,
                                        Color border = Color::Clear(), float borderWidth = 0);
std::shared_ptr<Image> PaintVerticalGradient(int width, int height, Color top, Color bottom);
std::shared_ptr<Image> PaintCircle(int diameter, Color fill, Color border = Color::Clear(),
                                   float borderWidth = 0);
std::shared_ptr<Image> PaintRing(int diameter, float thickness, Color color);
// Radial blob for particles: alpha = (1 - r/R)^falloff; `core` (0..1) whitens the centre.
std::shared_ptr<Image> PaintGlow(int diameter, Color color, float falloff = 2, float core = 0);
std::shared_ptr<Image> PaintStar(int size, Color top, Color bottom, int points = 5, float innerRatio = 0.45f,
                                 Color border = Color::Clear(), float borderWidth = 0);
// Four-pointed twinkle with a soft halo.
std::shared_ptr<Image> PaintSparkle(int size, Color color);

}  // namespace engine
