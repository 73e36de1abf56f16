/*
 * Renders small draw lists into memory and checks the pixels. The fixture tests take one feature
 * at a time, such as coverage, blending, clipping, transforms, sampling or bad input, and probe
 * chosen pixels or measure the ink. The later tests draw the same list with two renderers, one as
 * it comes and one with SetFastPaths(false), and demand identical frames. The last two also read
 * lastStats, to see that the shortcut was really taken and not just harmless.
 */
#include "engine/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using test::FindInk;
using test::Near;

// Matches the default clear colour of Draw, so it serves as the background for FindInk.
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

std::shared_ptr<Image> Solid(int w, int h, Rgba8 c) {
    return Image::Make(w, h, c);
}

// One renderer, one frame and one list shared by all draws of a test. Draw clears the frame but
// not the list, so a test that draws several scenes must call list.Clear() itself, or the earlier
// commands are drawn again.
struct Fixture : ::testing::Test {
    SoftwareRenderer renderer;
    Image fb{100, 100};
    DrawList list;
    void Draw(Color clear = Color::Black()) { renderer.Render(list, clear, fb); }
    Rgba8 At(int x, int y) const { return fb.GetPixel(x, y); }
};

using SoftwareRendererTest = Fixture;

TEST_F(SoftwareRendererTest, SpriteCoversItsQuadAndNothingElse) {
    // Covers x 20 to 29 and y 30 to 39. The far edges are exclusive, so 30 and 40 are already
    // background.
    list.Add(SpriteCmd{Solid(10, 10, kRed), {}, Affine::FromRect({20, 30, 10, 10})});
    Draw();
    EXPECT_EQ(At(25, 35), kRed);
    EXPECT_EQ(At(20, 30), kRed);
    EXPECT_EQ(At(29, 39), kRed);
    EXPECT_EQ(At(19, 35), kBlack);
    EXPECT_EQ(At(30, 35), kBlack);
    EXPECT_EQ(At(25, 40), kBlack);
}

TEST_F(SoftwareRendererTest, ScaledSpriteAtFractionalPositionKeepsItsColourAndExtent) {
    for (auto filter : {SoftwareRenderer::Filter::Bilinear, SoftwareRenderer::Filter::Nearest}) {
        renderer.SetFilter(filter);
        list.Clear();
        // The quad spans x 10.3 to 34.3 and y 20.6 to 44.6. The limits below leave up to about a
        // pixel of room for soft edges.
        list.Add(SpriteCmd{Solid(8, 8, kRed), {}, Affine::FromRect({10.3f, 20.6f, 24, 24})});
        Draw();
        EXPECT_EQ(At(22, 32), kRed);
        const auto ink = FindInk(fb, kBlack);
        EXPECT_GE(ink.minX, 9);
        EXPECT_LE(ink.maxX, 35);
        EXPECT_GE(ink.minY, 20);
        EXPECT_LE(ink.maxY, 45);
    }
}

TEST_F(SoftwareRendererTest, TintAndAlphaBlendGiveExpectedColour) {
    struct Case {
        Rgba8 texel;
        Color tint;
        Color clear;
        Rgba8 expected;
    };
    // Half-transparent red over blue gives 127.5 in both channels, so 128. A texel alpha of 128
    // with a tint alpha of 0.5 covers about a quarter, and white over black becomes 64. In the
    // last case the red is not darkened by its alpha.
    const Case cases[] = {
        {{255, 255, 255, 255}, {1, 0, 0, 1}, Color::Black(), {255, 0, 0, 255}},
        {{255, 255, 255, 255}, {1, 0, 0, 0.5f}, {0, 0, 1, 1}, {128, 0, 128, 255}},
        {{255, 0, 0, 128}, Color::White(), {0, 1, 0, 1}, {128, 127, 0, 255}},
        {{200, 100, 50, 255}, {0.5f, 0.5f, 0.5f, 1}, Color::Black(), {100, 50, 25, 255}},
        {{255, 255, 255, 128}, {1, 1, 1, 0.5f}, Color::Black(), {64, 64, 64, 255}},
        // Transparent clear: the result is straight alpha.
        {{255, 0, 0, 128}, Color::White(), Color::Clear(), {255, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        list.Clear();
        list.Add(SpriteCmd{Solid(4, 4, c.texel), {}, Affine::FromRect({40, 40, 20, 20}), c.tint});
        Draw(c.clear);
        // The tolerance of 3 absorbs rounding in the blend.
        EXPECT_PRED3(Near, At(50, 50), c.expected, 3);
    }
}

TEST_F(SoftwareRendererTest, GreyLookDesaturatesAndDarkensBrightLookLightens) {
    const Rgba8 base{200, 60, 40, 255};
    auto luma = [](Rgba8 p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; };
    // The gap between the strongest and weakest channel, as a measure of colourfulness. The base
    // colour has 200 - 40 = 160, so grey must stay under 40.
    auto spread = [](Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
    Rgba8 seen[3];
    for (Look look : {Look::Normal, Look::Grey, Look::Bright}) {
        list.Clear();
        list.Add(SpriteCmd{Solid(4, 4, base), {}, Affine::FromRect({10, 10, 30, 30}), Color::White(), look});
        Draw();
        // Indexed by the enum's value, so the reads below rely on Normal, Grey and Bright being 0,
        // 1 and 2.
        seen[static_cast<int>(look)] = At(25, 25);
    }
    const Rgba8 normal = seen[0], grey = seen[1], bright = seen[2];
    EXPECT_EQ(normal, base);
    EXPECT_LT(spread(grey), spread(normal) / 4);
    // The base luma is about 99.6, so grey has to fall below about 79.7 and bright has to rise
    // above about 129.6.
    EXPECT_LT(luma(grey), luma(normal) * 0.8);
    EXPECT_GT(luma(bright), luma(normal) + 30);
    EXPECT_GE(bright.r, normal.r);
    EXPECT_GE(bright.g, normal.g);
    EXPECT_GE(bright.b, normal.b);
}

TEST_F(SoftwareRendererTest, EveryCommandKindStaysInsideItsClip) {
    // Allows ink only in x 30 to 49 and y 40 to 49. All three commands reach well past that, so
    // ignoring the clip would show.
    const RectI clip{30, 40, 20, 10};
    SpriteCmd sprite{Solid(4, 4, kRed), {}, Affine::FromRect({0, 0, 100, 100})};
    sprite.clip = clip;
    RectCmd rect{{0, 0, 100, 100}, Color(1, 0, 0), 8};
    rect.clip = clip;
    TextCmd text;
    text.utf8 = "WWWWWWWWWWWWWWWWWWWW";
    text.sizePx = 40;
    text.box = {0, 20, 100, 60};
    text.clip = clip;
    const DrawCmd cmds[] = {sprite, rect, text};
    for (const DrawCmd& cmd : cmds) {
        list.Clear();
        // The visit recovers the concrete command type for list.Add.
        std::visit([&](const auto& c) { list.Add(c); }, cmd);
        Draw();
        const auto ink = FindInk(fb, kBlack);
        // Needed for the bounds to mean anything: for an empty frame FindInk leaves huge minimums
        // and maximums of -1, and all four checks below would pass.
        EXPECT_GT(ink.count, 0);
        EXPECT_GE(ink.minX, clip.x);
        EXPECT_LT(ink.maxX, clip.xMax());
        EXPECT_GE(ink.minY, clip.y);
        EXPECT_LT(ink.maxY, clip.yMax());
    }
}

TEST_F(SoftwareRendererTest, RotatedQuadCoversTheDiamondNotTheSquare) {
    // A 40x40 square turned 45 degrees about (50,50) is a diamond with half-diagonal 28.3.
    list.Add(SpriteCmd{Solid(4, 4, kRed), {}, Affine::FromCenter({50, 50}, {40, 40}, 45)});
    Draw();
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(50, 25), kRed);  // up the diagonal, beyond the unrotated square's edge at y=30
    EXPECT_EQ(At(75, 50), kRed);
    // Inside the diamond, the horizontal and vertical distances from the centre add up to at most
    // 28.3. This pixel has 17.5 + 17.5 = 35.
    EXPECT_EQ(At(32, 32), kBlack);  // unrotated square's corner
    EXPECT_EQ(At(68, 68), kBlack);
    EXPECT_EQ(At(50, 18), kBlack);
}

TEST_F(SoftwareRendererTest, AffineFollowsUAndVAxes) {
    // Left texel red, right texel green; a negative u axis mirrors it, a turned quad moves it.
    auto img = Image::Make(2, 1);
    img->SetPixel(0, 0, kRed);
    img->SetPixel(1, 0, {0, 255, 0, 255});
    // Bilinear would blend the two texels across the quad, and the probes could not expect pure
    // colours.
    renderer.SetFilter(SoftwareRenderer::Filter::Nearest);
    struct Case {
        Affine xf;
        int redX, redY, greenX, greenY;
    };
    // The probes sit at the two texel centres, a quarter and three quarters along u. In the
    // mirrored case u starts at x=50 and runs 40 to the left, so red is at 50 - 10 = 40 and green
    // at 50 - 30 = 20.
    const Case cases[] = {
        {Affine::FromRect({10, 10, 40, 20}), 20, 20, 40, 20},
        {Affine{-40, 0, 0, 20, 50, 10}, 40, 20, 20, 20},               // mirrored
        {Affine::FromCenter({50, 50}, {40, 20}, 90), 50, 40, 50, 60},  // u points down after a clockwise turn
    };
    for (const Case& c : cases) {
        list.Clear();
        list.Add(SpriteCmd{img, {}, c.xf});
        Draw();
        EXPECT_EQ(At(c.redX, c.redY), kRed);
        EXPECT_EQ(At(c.greenX, c.greenY), (Rgba8{0, 255, 0, 255}));
    }
}

TEST_F(SoftwareRendererTest, SourceRectSelectsPartOfTheImageWithoutBleeding) {
    auto atlas = Image::Make(16, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) atlas->SetPixel(x, y, {0, 0, 255, 255});
    // Takes only the blue half. Scaling 8 texels up to 37 pixels and turning the quad makes
    // bilinear sample right at the edge, where the red column x=7 is the next neighbour.
    list.Add(SpriteCmd{atlas, {8, 0, 8, 8}, Affine::FromCenter({50, 50}, {37, 37}, 20)});
    Draw();
    // Zero tolerance counts even faint pixels. The quad covers about 37 * 37 = 1369, so more than
    // 1000 shows that it was really drawn.
    const auto ink = FindInk(fb, kBlack, {0, 0, 100, 100}, 0);
    ASSERT_GT(ink.count, 1000);
    // Red may reach 2 through rounding, but a blended red texel would give far more.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_LE(At(x, y).r, 2) << x << "," << y;
}

TEST_F(SoftwareRendererTest, UnitScaleAtWholePixelsCopiesTexelsExactly) {
    auto img = Image::Make(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img->SetPixel(x, y, {uint8_t(x * 50), uint8_t(y * 100), uint8_t(17 * x + 3 * y), 255});
    for (auto filter : {SoftwareRenderer::Filter::Bilinear, SoftwareRenderer::Filter::Nearest}) {
        renderer.SetFilter(filter);
        list.Clear();
        // The quad has the image's own size and starts on a whole pixel, so each pixel centre
        // meets one texel centre and both filters must return it unchanged.
        list.Add(SpriteCmd{img, {}, Affine::FromRect({7, 9, 5, 3})});
        Draw();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(At(7 + x, 9 + y), img->GetPixel(x, y));
    }
    // Half a pixel off, bilinear blends neighbours.
    renderer.SetFilter(SoftwareRenderer::Filter::Bilinear);
    list.Clear();
    list.Add(SpriteCmd{img, {}, Affine::FromRect({7.5f, 9, 5, 3})});
    Draw();
    // The centre of pixel 8 is 8.5, which is 1.0 into the image and halfway between texels 0 and
    // 1. Their reds, 0 and 50, average to 25.
    EXPECT_NEAR(At(8, 9).r, 25, 2);
}

TEST_F(SoftwareRendererTest, ChangedImageIsRedrawnWithItsNewPixels) {
    auto img = Image::Make(4, 4, kRed);
    list.Add(SpriteCmd{img, {}, Affine::FromRect({0, 0, 50, 50})});
    Draw();
    EXPECT_EQ(At(10, 10), kRed);
    // The list still holds the same image object and is not rebuilt, so the renderer has to notice
    // the change itself and not reuse pixels from the first draw.
    img->Fill({0, 0, 255, 255});
    Draw();
    EXPECT_EQ(At(10, 10), (Rgba8{0, 0, 255, 255}));
}

TEST_F(SoftwareRendererTest, RoundedRectIsAntialiasedAndHasRoundCorners) {
    list.Add(RectCmd{{10, 10, 60, 40}, Color(1, 1, 1), 12});
    // The left edge at 10.5 cuts column 10 in half, which gives 127.5 of 255 there.
    list.Add(RectCmd{{10.5f, 70, 20, 10}, Color(1, 1, 1), 0});
    Draw();
    EXPECT_EQ(At(40, 30), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(At(11, 11), kBlack);                       // cut away by the corner arc
    EXPECT_EQ(At(40, 10), (Rgba8{255, 255, 255, 255}));  // straight top edge
    // The pixel centre (13.5, 13.5) is about 12.02 from the arc centre (22, 22), almost exactly
    // the radius of 12, so about half of it is covered.
    const Rgba8 arc = At(13, 13);                        // on the arc: partial coverage
    EXPECT_GT(arc.r, 20);
    EXPECT_LT(arc.r, 235);
    EXPECT_NEAR(At(10, 75).r, 128, 3);  // half-covered column of the sharp rect
    EXPECT_EQ(At(9, 75), kBlack);
}

TEST_F(SoftwareRendererTest, LaterCommandsDrawOverEarlierOnes) {
    list.Add(RectCmd{{0, 0, 50, 50}, Color(1, 0, 0)});
    // Overlaps the rect from 25 to 50 on both axes, so (30, 30) belongs to both commands and must
    // show the later one.
    list.Add(SpriteCmd{Solid(2, 2, {0, 0, 255, 255}), {}, Affine::FromRect({25, 25, 50, 50})});
    Draw();
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(30, 30), (Rgba8{0, 0, 255, 255}));
}

TEST_F(SoftwareRendererTest, BadCommandsAreSkippedWithoutDrawing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // All bad commands go into one list and one draw, so a single stray pixel from any of them
    // fails the test.
    list.Add(SpriteCmd{nullptr, {}, Affine::FromRect({0, 0, 50, 50})});
    list.Add(SpriteCmd{std::make_shared<Image>(), {}, Affine::FromRect({0, 0, 50, 50})});
    list.Add(SpriteCmd{Solid(2, 2, kRed), {}, Affine{nan, 0, 0, 10, 0, 0}});
    list.Add(SpriteCmd{Solid(2, 2, kRed), {}, Affine{0, 0, 0, 0, 10, 10}});  // degenerate
    // The quad covers the whole frame, but a tint alpha of 0 means that nothing may change.
    list.Add(SpriteCmd{Solid(2, 2, kRed), {}, Affine{1e9f, 0, 0, 1e9f, -5e8f, -5e8f}, Color(1, 1, 1, 0)});
    list.Add(
        SpriteCmd{Solid(2, 2, kRed), {500, 500, 10, 10}, Affine::FromRect({0, 0, 50, 50})});  // src off image
    list.Add(RectCmd{{inf, 0, 10, 10}, Color(1, 0, 0)});
    list.Add(RectCmd{{0, 0, -10, 10}, Color(1, 0, 0)});
    TextCmd t;
    // Combines invalid UTF-8 with a malformed tag, and the box below has a NaN position.
    t.utf8 = "\xff\xfe<color=#zz>";
    t.box = {nan, 0, 10, 10};
    list.Add(t);
    Draw();
    EXPECT_EQ(FindInk(fb, kBlack).count, 0);
    // Enormous but valid quads are clipped to the frame.
    list.Clear();
    // Spans -5e6 to 5e6 on both axes, so the work has to be limited to the 100 by 100 frame.
    list.Add(SpriteCmd{Solid(2, 2, kRed), {}, Affine{1e7f, 0, 0, 1e7f, -5e6f, -5e6f}});
    Draw();
    EXPECT_EQ(At(50, 50), kRed);
}

TEST_F(SoftwareRendererTest, TargetKeepsItsSizeAndZeroSizedTargetIsIgnored) {
    Image tiny(3, 2);
    // Much larger than the 3 by 2 target: the frame must be filled to its last pixel and not be
    // resized.
    list.Add(RectCmd{{0, 0, 100, 100}, Color(1, 0, 0)});
    renderer.Render(list, Color::Black(), tiny);
    EXPECT_EQ(tiny.width(), 3);
    EXPECT_EQ(tiny.GetPixel(2, 1), kRed);
    Image none;
    // An image without pixels has to come back still empty.
    renderer.Render(list, Color::Black(), none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// A textured image with transparent, soft-edged corners: every texel differs, so any misplaced tap shows.
std::shared_ptr<Image> Pattern(int w, int h) {
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The 3 by 3 corners are fully transparent and all other texels have an alpha from 128
            // to 255, so blending is exercised as well as sampling.
            const bool corner = (x < 3 || x >= w - 3) && (y < 3 || y >= h - 3);
            img->SetPixel(x, y,
                          {static_cast<uint8_t>(x * 255 / std::max(1, w - 1)),
                           static_cast<uint8_t>(y * 255 / std::max(1, h - 1)),
                           static_cast<uint8_t>((x * 7 + y * 13) & 255),
                           static_cast<uint8_t>(corner ? 0 : 128 + ((x + y) & 127))});
        }
    return img;
}
}  // namespace

// Draws each case with the default renderer and with the general path alone, and allows no pixel
// to differ. Any change to how a fast path rounds, clips or blends must be matched exactly in the
// general path.
TEST(SoftwareRendererFastPaths, AxisAlignedSpritesAtAnyScaleMatchTheGeneralPathExactly) {
    struct Case {
        const char* what;
        Rect quad;
        Rect src;
        Color tint;
        SoftwareRenderer::Filter filter;
        std::optional<RectI> clip;
    };
    const auto bilinear = SoftwareRenderer::Filter::Bilinear, nearest = SoftwareRenderer::Filter::Nearest;
    const Color white = Color::White();
    // An empty source rect means the whole image and an empty clip means no clip. The positions
    // are mostly fractional, so that edge coverage and sample positions are tested, not just plain
    // copies.
    const std::vector<Case> cases = {
        {"half size, as board blocks", {10.25f, 7.6f, 47.5f, 47.5f}, {}, white, bilinear, {}},
        {"double size", {3.5f, 2.25f, 96, 80}, {}, white, bilinear, {}},
        {"uneven axes", {0.4f, 30.1f, 113.3f, 21.7f}, {}, white, bilinear, {}},
        {"tinted and faded", {12, 9.5f, 70.2f, 55}, {}, Color(0.5f, 0.8f, 1, 0.6f), bilinear, {}},
        {"nearest", {5.3f, 5.7f, 61, 43}, {}, white, nearest, {}},
        {"source rect", {20.5f, 20.5f, 40, 40}, {8, 4, 20, 30}, white, bilinear, {}},
        {"clipped", {-15.5f, 10.2f, 90, 90}, {}, white, bilinear, RectI{10, 20, 50, 60}},
        {"partly off screen", {90.3f, -20.6f, 64, 64}, {}, white, bilinear, {}},
        {"tiny", {40.2f, 40.7f, 1.3f, 0.8f}, {}, white, bilinear, {}},
    };
    const ImageRef image = Pattern(48, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        // An opaque backdrop under the sprite, so that its transparent corners and partial alpha
        // blend with a known colour.
        list.Add(SpriteCmd{Solid(4, 4, {30, 60, 90, 255}), {}, Affine::FromRect({0, 0, 120, 120})});
        SpriteCmd sprite{image, c.src, Affine::FromRect(c.quad), c.tint};
        sprite.clip = c.clip;
        list.Add(sprite);
        Image fast(120, 110), general(120, 110);
        SoftwareRenderer a, b;
        a.SetFilter(c.filter);
        b.SetFilter(c.filter);
        b.SetFastPaths(false);
        a.Render(list, Color::Black(), fast);
        b.Render(list, Color::Black(), general);
        int differing = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x) {
                const Rgba8 p = fast.GetPixel(x, y), q = general.GetPixel(x, y);
                // Counts a pixel once, however many of its channels differ.
                differing += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
            }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace engine

namespace engine {
namespace {

// Loops over the size of a, so both images must have the same size for the result to cover them
// fully.
int DifferingPixels(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !(a.GetPixel(x, y) == b.GetPixel(x, y));
    return n;
}

}  // namespace

TEST(SoftwareRendererKeptSprites, StillScaledSpritesDrawnFromKeptPixelsMatchTheGeneralPath) {
    // The test needs write access to the very object that the draw commands share, because it
    // edits a pixel between frames.
    auto image = std::const_pointer_cast<Image>(ImageRef(Pattern(48, 40)));
    for (auto filter : {SoftwareRenderer::Filter::Bilinear, SoftwareRenderer::Filter::Nearest}) {
        SCOPED_TRACE(filter == SoftwareRenderer::Filter::Bilinear ? "bilinear" : "nearest");
        // Builds the whole scene anew for each frame. Only the first textured sprite moves with
        // shift; the rest stay put and remain candidates for reuse.
        auto frame = [&](float shift) {
            DrawList list;
            list.Add(SpriteCmd{Solid(4, 4, {30, 60, 90, 255}), {}, Affine::FromRect({0, 0, 120, 120})});
            list.Add(SpriteCmd{image, {}, Affine::FromRect({10.25f + shift, 7.6f, 47.5f, 47.5f})});
            // The same image and size elsewhere, overlapping the first: a key of its own.
            list.Add(SpriteCmd{image, {}, Affine::FromRect({30.75f, 20.1f, 47.5f, 47.5f})});
            list.Add(SpriteCmd{image,
                               {6, 4, 20, 30},
                               Affine::FromRect({60.5f, 50.3f, 52.2f, 61}),
                               Color(0.5f, 0.8f, 1, 0.6f)});
            list.Add(SpriteCmd{image, {}, Affine::FromRect({0, 0, 120, 110}), Color(1, 1, 1, 0.3f)});
            list.Add(SpriteCmd{image, {}, Affine::FromRect({40.2f, 40.7f, 1.3f, 0.8f})});
            SpriteCmd clipped{image, {}, Affine::FromRect({-15.5f, 10.2f, 90, 90})};
            clipped.clip = RectI{10, 20, 50, 60};
            list.Add(clipped);
            list.Add(SpriteCmd{image, {}, Affine::FromRect({90.3f, -20.6f, 64, 64})});  // partly off screen
            return list;
        };
        // Both renderers live through all frames of one filter. That matters for kept, whose
        // stored pixels carry over from one Render call to the next.
        SoftwareRenderer kept, general;
        kept.SetFilter(filter);
        general.SetFilter(filter);
        general.SetFastPaths(false);
        Image a(120, 110), b(120, 110);
        auto check = [&](const DrawList& list) {
            kept.Render(list, Color::Black(), a);
            general.Render(list, Color::Black(), b);
            EXPECT_EQ(DifferingPixels(a, b), 0);
        };
        // The same frame three times: the pixels have to match from the first draw on, and by the
        // third all reuse must be in place.
        for (int i = 0; i < 3; ++i) check(frame(0));
        // Seven is the number of sprites drawn from the shared image. The backdrop is not among
        // them, as Solid makes a new image with a new id for each frame.
        EXPECT_EQ(kept.lastStats().scaledHits, 7u);
        // A changed image is drawn anew, at once.
        image->SetPixel(20, 20, {255, 255, 255, 255});
        // Checked twice: first with the stored pixels out of date, then with a second unchanged
        // frame after the edit.
        check(frame(0));
        check(frame(0));
        // A moving sprite is drawn where it is now.
        for (int i = 1; i <= 3; ++i) check(frame(0.25f * i));
    }
}

}  // namespace engine

namespace engine {

// Draws layered scenes with and without the fast paths. The frames must be identical, and
// hiddenPixels must tell whether anything under an opaque rect was skipped.
TEST(SoftwareRendererOccluders, PixelsUnderALaterOpaqueRectAreSkippedAndTheFrameStaysTheSame) {
    const ImageRef image = Pattern(48, 40);
    // Turned and larger than the frame, so it lies under every panel and cannot be drawn as an
    // axis-aligned sprite.
    const SpriteCmd rays{image, {}, Affine::FromCenter({60, 55}, {150, 150}, 17)};
    const RectCmd dim{{0, 0, 120, 110}, Color(0, 0, 0, 0.7f)};
    const RectCmd panel{{12.3f, 15.6f, 90.2f, 70.5f}, Color(0.9f, 0.9f, 0.8f), 9.5f};
    const Color opaque(0.2f, 0.6f, 0.3f);
    // Only the clipped part, x 20 to 69 and y 30 to 69, is painted, so only there may the layers
    // beneath be skipped.
    RectCmd clippedPanel{{5.5f, 5.5f, 90, 90}, opaque};
    clippedPanel.clip = RectI{20, 30, 50, 40};
    const auto bilinear = SoftwareRenderer::Filter::Bilinear, nearest = SoftwareRenderer::Filter::Nearest;
    struct Case {
        const char* what;
        std::vector<DrawCmd> cmds;
        SoftwareRenderer::Filter filter;
        // Whether the scene should leave hiddenPixels above zero.
        bool hides;
    };
    // In the third case the first and last panels meet at x=60, and the last meets the middle one
    // at y=35, so a gap or a double count at a seam would show. An alpha of 0.99 still lets the
    // layers beneath through, so it must not hide them.
    const std::vector<Case> cases = {
        {"rotated sprite and dim under a rounded panel", {rays, dim, panel}, bilinear, true},
        {"nearest", {rays, dim, panel}, nearest, true},
        {"overlapping and abutting panels",
         {rays, dim, RectCmd{{20, 20, 40, 30}, opaque}, RectCmd{{50.3f, 35, 40, 50.7f}, opaque, 6},
          RectCmd{{60, 20, 30, 15}, opaque}},
         bilinear,
         true},
        {"clipped panel", {rays, dim, clippedPanel}, bilinear, true},
        {"what comes after the panel is drawn over it", {panel, rays, dim}, bilinear, false},
        {"a nearly opaque rect hides nothing",
         {rays, RectCmd{{10, 10, 80, 80}, Color(1, 1, 1, 0.99f)}},
         bilinear,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        // The backdrop alone does not count as hidden: with the panel directly above it and
        // translucent layers on top, the fifth case still expects zero.
        list.Add(SpriteCmd{Solid(4, 4, {30, 60, 90, 255}), {}, Affine::FromRect({0, 0, 120, 110})});
        for (const DrawCmd& cmd : c.cmds) std::visit([&](const auto& v) { list.Add(v); }, cmd);
        SoftwareRenderer skipping, general;
        skipping.SetFilter(c.filter);
        general.SetFilter(c.filter);
        general.SetFastPaths(false);
        Image a(120, 110), b(120, 110);
        skipping.Render(list, Color::Black(), a);
        general.Render(list, Color::Black(), b);
        EXPECT_EQ(DifferingPixels(a, b), 0);
        // Equal frames alone would also pass if nothing were ever skipped, so the count has to
        // agree with the case.
        EXPECT_EQ(skipping.lastStats().hiddenPixels > 0, c.hides);
    }

    // A whole-pixel panel hides exactly its own pixels of the fill beneath.
    DrawList list;
    // The translucent fill covers the whole frame, and the 20 by 20 panel then hides 400 of its
    // pixels. Clearing the frame adds nothing to the count.
    list.Add(dim);
    list.Add(RectCmd{{10, 10, 20, 20}, opaque});
    SoftwareRenderer renderer;
    Image fb(120, 110);
    renderer.Render(list, Color::Black(), fb);
    EXPECT_EQ(renderer.lastStats().hiddenPixels, 400u);
}

}  // namespace engine
