/*
 * Checks the painted shapes by probing a few telling pixels instead of comparing with stored
 * pictures. Most checks are relative, such as one pixel being brighter or more opaque than
 * another, so shading can be tuned without breaking them. The last test goes one level down, to
 * the signed distance functions and the canvas that fills by them: negative is inside, positive is
 * outside.
 */
#include "engine/render/Paint.h"

#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "engine/render/Icons.h"
#include "tests/engine/render/RenderTestUtil.h"
#include "tests/support/Frames.h"

namespace engine {
namespace {

TEST(PaintTest, GlossyRectHasRoundCornersGradientAndLitRim) {
    GlossyRectStyle s;
    s.width = s.height = 60;
    s.radius = 12;
    s.top = Color::Rgb8(200, 80, 80);
    s.bottom = Color::Rgb8(100, 20, 20);
    // The highlight is off at first so that the gradient and the rim can be judged alone. It is
    // turned on further down and compared with this picture.
    s.highlight = 0;
    const auto img = PaintGlossyRect(s);
    ASSERT_EQ(img->width(), 60);
    // The pixel centre (1.5, 1.5) is about 14.8 from the corner's arc centre (12, 12), beyond the
    // radius of 12.
    EXPECT_EQ(img->GetPixel(1, 1).a, 0);
    EXPECT_EQ(img->GetPixel(30, 30).a, 255);
    EXPECT_GT(Luma(img->GetPixel(30, 12)), Luma(img->GetPixel(30, 48)));  // gradient runs top to bottom
    EXPECT_GT(Luma(img->GetPixel(30, 2)), Luma(img->GetPixel(30, 12)));   // lit top rim
    EXPECT_LT(Luma(img->GetPixel(30, 57)), Luma(img->GetPixel(30, 48)));  // shaded bottom rim
    s.highlight = 0.5f;
    EXPECT_GT(Luma(PaintGlossyRect(s)->GetPixel(30, 12)), Luma(img->GetPixel(30, 12)));
    s.innerShadow = 0.8f;
    s.highlight = 0;
    // Without the bevel, a darker top edge can only come from the inner shadow.
    s.bevelWidth = 0;
    const auto recessed = PaintGlossyRect(s);
    EXPECT_LT(Luma(recessed->GetPixel(30, 3)), Luma(recessed->GetPixel(30, 20)));
}

TEST(PaintTest, RoundShapesAreAntialiased) {
    const auto circle = PaintCircle(40, Color(1, 1, 1));
    EXPECT_EQ(circle->GetPixel(20, 20).a, 255);
    EXPECT_EQ(circle->GetPixel(2, 2).a, 0);
    // Partly covered pixels along the middle row: at least one is expected where the row enters
    // the circle and one where it leaves.
    int partial = 0;
    for (int x = 0; x < 40; ++x) {
        const int a = circle->GetPixel(x, 20).a;
        partial += a > 0 && a < 255;
    }
    EXPECT_GE(partial, 2);
    const auto ring = PaintRing(40, 4, Color(1, 1, 1));
    EXPECT_EQ(ring->GetPixel(20, 20).a, 0);
    EXPECT_GT(ring->GetPixel(20, 3).a, 200);
    const auto glow = PaintGlow(40, Color(1, 1, 1), 2);
    EXPECT_GT(glow->GetPixel(20, 20).a, glow->GetPixel(20, 10).a);
    EXPECT_GT(glow->GetPixel(20, 10).a, glow->GetPixel(20, 2).a);
    EXPECT_EQ(glow->GetPixel(0, 0).a, 0);
}

TEST(PaintTest, StarsAndSparklesHavePointsAndHollows) {
    const auto star = PaintStar(60, Color(1, 1, 0), Color(1, 0.5f, 0));
    EXPECT_EQ(star->GetPixel(30, 32).a, 255);
    EXPECT_GT(star->GetPixel(30, 6).a, 128);  // top point
    EXPECT_EQ(star->GetPixel(30, 57).a, 0);   // between the two lower points
    const auto sparkle = PaintSparkle(60, Color(1, 1, 1));
    EXPECT_GT(sparkle->GetPixel(30, 4).a, 100);                           // vertical point
    EXPECT_LT(sparkle->GetPixel(10, 10).a, sparkle->GetPixel(30, 10).a);  // diagonal is hollow
}

TEST(PaintTest, EveryIconDrawsSomethingInsideItsSquare) {
    // Icon::Info is the upper end of the loop, so an icon added after it is not tested until this
    // bound moves, and the values from 0 up to it must have no gaps.
    for (int i = 0; i <= static_cast<int>(Icon::Info); ++i) {
        const auto img = PaintIcon(static_cast<Icon>(i), 48, Color(1, 1, 1));
        int ink = 0, border = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // Faint edge pixels with alpha 64 or less do not count as ink.
                const bool on = img->GetPixel(x, y).a > 64;
                ink += on;
                border += on && (x == 0 || y == 0 || x == 47 || y == 47);
            }
        EXPECT_GT(ink, 48) << "icon " << i;
        // Less than half of the square, 1152 of 2304 pixels, so a solid block does not pass as an
        // icon.
        EXPECT_LT(ink, 48 * 48 / 2) << "icon " << i;
        EXPECT_EQ(border, 0) << "icon " << i;
    }
}

TEST(CanvasTest, EraseCutsHolesAndDistancesHaveTheRightSign) {
    Image img(20, 20);
    Canvas cv(img);
    cv.FillRoundedRect({0, 0, 20, 20}, 0, Color(1, 0, 0));
    cv.Fill(
        [](Vec2 p) {
            return SdCircle(p, {10, 10}, 4);
        },
        {0, 0, 20, 20}, Color::White(), Canvas::Mode::Erase);
    EXPECT_EQ(img.GetPixel(10, 10).a, 0);
    EXPECT_EQ(img.GetPixel(2, 2), (Rgba8{255, 0, 0, 255}));
    // The long side is the line x + y = 10: (2, 2) sums to 4 and is inside, (8, 8) sums to 16 and
    // is outside.
    const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_LT(SdPolygon({2, 2}, tri), 0);
    EXPECT_GT(SdPolygon({8, 8}, tri), 0);
    EXPECT_NEAR(SdRoundedRect({15, 5}, {0, 0, 10, 10}, 0), 5, 1e-4);
    EXPECT_NEAR(SdArc({0, -5}, {0, 0}, 5, 180, 180), 0, 1e-4);  // top half on screen
    // On the same circle but opposite the arc. The nearest arc ends are (-5, 0) and (5, 0), about
    // 7.07 away, so a distance near 0 would mean the sweep is ignored.
    EXPECT_GT(SdArc({0, 5}, {0, 0}, 5, 180, 180), 4);
}

}  // namespace
}  // namespace engine
