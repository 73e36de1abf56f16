/*
 * Draws one UI image or text label into an off-screen frame and judges it by its pixels: how many
 * are lit or of one colour in a region, or how far the ink reaches. The tests set properties on
 * the component, draw through the fixture's DrawAll and Render, and compare with hand-worked
 * areas, the node's rect or the text's own measurements. Settings stay from one draw to the next,
 * so later steps in a test build on earlier ones. Node rects and pixel counts run up from the
 * bottom left, while images and ink bounds run down from the top left.
 */
#include <cmath>
#include <memory>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

struct GraphicTest : uitest::UiTest {
    void SetUp() override { root = MakeCanvas()->rectTransform(); }

    // Pixels in the screen rect [x0,x1) x [y0,y1) (bottom-left origin) that match `pred`.
    template <class P>
    int Count(const Image& img, int x0, int y0, int x1, int y1, P pred) {
        int n = 0;
        // Row y from the bottom is image row height - 1 - y, so in a 1280-high frame y = 0 reads
        // row 1279. Upper bounds are exclusive, so regions such as 100..150 and 150..200 share no
        // pixel and their counts can be added up. The region is not clipped here: callers keep it
        // inside the image.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(img.GetPixel(x, img.height() - 1 - y)) ? 1 : 0;
        return n;
    }
    // One bright channel is enough, so white and pure red, green or blue all pass, while the black
    // background does not.
    static bool Lit(Rgba8 p) { return p.r > 128 || p.g > 128 || p.b > 128; }

    // Ink bounds in draw-list pixels (top-left origin).
    struct Ink {
        // The box starts inside out, so the first lit pixel sets all four edges, and an image
        // without ink keeps x1 below x0, which a caller can test. The bounds are inclusive: ink in
        // columns 3 to 7 is 7 - 3 + 1 = 5 wide.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        float cx() const { return (x0 + x1) * 0.5f; }
        float cy() const { return (y0 + y1) * 0.5f; }
    };
    // Looks at the red channel alone, so it finds white or red glyphs but not pure green or blue
    // ones.
    static Ink InkOf(const Image& img) {
        Ink k;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.GetPixel(x, y).r > 128) {
                    k.x0 = std::min(k.x0, x);
                    k.y0 = std::min(k.y0, y);
                    k.x1 = std::max(k.x1, x);
                    k.y1 = std::max(k.y1, y);
                }
        return k;
    }
    RectTransform* root = nullptr;
};

// 100x100 image in four colours: red top-left, green top-right, blue bottom-left, white bottom-right.
SpriteRef QuadrantSprite() {
    auto img = std::make_shared<Image>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Image row 0 is the top, so y >= 50 is the lower half. Each colour covers 50 * 50 =
            // 2500 pixels, which lets a colour and a count together tell which part of the sprite
            // was drawn.
            const bool right = x >= 50, bottom = y >= 50;
            img->SetPixel(x, y,
                          !bottom ? (right ? Rgba8{0, 255, 0, 255} : Rgba8{255, 0, 0, 255})
                                  : (right ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 255, 255}));
        }
    auto s = std::make_shared<Sprite>();
    s->image = img;
    return s;
}

}  // namespace

TEST_F(GraphicTest, RadialFillCoversTheSweptQuadrants) {
    UiImage* img = Node("timer", root, {100, 100, 100, 100})->gameObject()->AddComponent<UiImage>();
    img->type = UiImage::Type::Filled;
    img->fillMethod = UiImage::FillMethod::Radial360;
    using O = UiImage::FillOrigin;
    struct Case {
        float amount;
        O origin;
        bool clockwise;
        int tl, tr, bl, br;
    };
    // The 100x100 rect splits into four quadrants of 2500 pixels, and the swept angle is 360 times
    // the amount. 0.125 is 45 degrees, which cuts the top-right quadrant along its diagonal and
    // leaves 1250. 0.6 is 216 degrees: two whole quadrants and 36 degrees of a third, 1250 *
    // 0.7265 = 908. Counter-clockwise, 0.75 from the right passes top-right, top-left and
    // bottom-left in turn.
    const int full = 2500, none = 0;
    const Case cases[] = {
        {0, O::Top, true, none, none, none, none},
        {0.25f, O::Top, true, none, full, none, none},
        {1, O::Top, true, full, full, full, full},
        {0.125f, O::Top, true, none, 1250, none, none},
        // Bottom-left is swept from the bottom towards the left by 36 degrees: 1250 * tan(36).
        {0.6f, O::Top, true, none, full, 908, full},
        {0.25f, O::Top, false, full, none, none, none},
        {0.25f, O::Left, true, full, none, none, none},
        {0.5f, O::Bottom, true, full, none, full, none},
        {0.75f, O::Right, false, full, full, full, none},
    };
    for (const Case& c : cases) {
        // One image serves all cases, so each case sets amount, origin and direction together and
        // nothing carries over from the one before.
        img->fillAmount = c.amount;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        const Image frame = Render(DrawAll());
        const int tl = Count(frame, 100, 150, 150, 200, Lit), tr = Count(frame, 150, 150, 200, 200, Lit);
        const int bl = Count(frame, 100, 100, 150, 150, Lit), br = Count(frame, 150, 100, 200, 150, Lit);
        const int slack = 40;  // the cut is drawn on whole pixels
        EXPECT_NEAR(tl, c.tl, slack) << c.amount;
        EXPECT_NEAR(tr, c.tr, slack) << c.amount;
        EXPECT_NEAR(bl, c.bl, slack) << c.amount;
        EXPECT_NEAR(br, c.br, slack) << c.amount;
        // This one has no slack: a single lit pixel outside the rect would push the full-frame
        // count above the sum of the quadrants.
        EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), tl + tr + bl + br) << "nothing outside the rect";
    }

    // A sprite keeps its pixels where they were: a quarter from the top shows only the green corner.
    img->sprite = QuadrantSprite();
    img->fillAmount = 0.25f;
    img->fillOrigin = O::Top;
    img->fillClockwise = true;
    const Image frame = Render(DrawAll());
    // The limits on red and blue keep out the white quadrant, which is just as high in green.
    auto green = [](Rgba8 p) { return p.g > 200 && p.r < 50 && p.b < 50; };
    EXPECT_EQ(Count(frame, 150, 150, 200, 200, green), full);
    EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), full);
    // Turned half round its pivot (the lower-left corner), the filled quadrant turns with it.
    renderer.SetFilter(SoftwareRenderer::Filter::Nearest);
    // Half a turn about (100, 100) sends (x, y) to (200 - x, 200 - y), so the green square at
    // 150..200 lands on 0..50 on both axes.
    img->transform()->SetLocalRotationZ(180);
    const Image turned = Render(DrawAll());
    EXPECT_NEAR(Count(turned, 0, 0, 50, 50, green), full, 60);
    EXPECT_NEAR(Count(turned, 0, 0, 720, 1280, Lit), full, 60);
}

TEST_F(GraphicTest, LinearFillsAndSlicing) {
    UiImage* img = Node("bar", root, {100, 100, 100, 100})->gameObject()->AddComponent<UiImage>();
    img->type = UiImage::Type::Filled;
    // The fill method is left at its default, which has to run along x for these counts: 30
    // percent of 100 columns, taken from the right, is columns 170 to 199, or 30 * 100 = 3000
    // pixels.
    img->fillAmount = 0.3f;
    img->fillOrigin = UiImage::FillOrigin::Right;
    Image frame = Render(DrawAll());
    EXPECT_EQ(Count(frame, 170, 100, 200, 200, Lit), 3000);
    EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), 3000);
    img->fillMethod = UiImage::FillMethod::Vertical;
    img->fillOrigin = UiImage::FillOrigin::Top;
    img->fillAmount = 0.5f;
    img->sprite = QuadrantSprite();
    frame = Render(DrawAll());
    // The top half of the sprite, red and green, in the top half of the rect.
    EXPECT_EQ(Count(frame, 100, 150, 150, 200, [](Rgba8 p) { return p.r > 200 && p.g < 50; }), 2500);
    // Red and green together make 100 * 50 = 5000, so the blue and white lower half adds nothing.
    EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), 5000);

    // 9-slice: 30x30 sprite with 10-pixel red corners, green edges and a blue centre, drawn at 200x100.
    auto px = std::make_shared<Image>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Counts on how many axes the pixel lies in a border band: 2 is a corner, 1 an edge, 0
            // the centre. For example, x = 5, y = 15 gives 1 and becomes green.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            px->SetPixel(x, y,
                         edges == 2   ? Rgba8{255, 0, 0, 255}
                         : edges == 1 ? Rgba8{0, 255, 0, 255}
                                      : Rgba8{0, 0, 255, 255});
        }
    auto sprite = std::make_shared<Sprite>();
    sprite->image = px;
    img->sprite = sprite;
    img->type = UiImage::Type::Sliced;
    // The borders match the sprite's 10-pixel bands, so each colour stands for one kind of slice
    // in the drawn rect, which spans x 100..300 and y 100..200.
    img->border = {10, 10, 10, 10};
    img->rectTransform()->sizeDelta = {200, 100};
    // Nearest sampling keeps the stretched slices from blending into their neighbours, which the
    // exact colour comparisons below rely on.
    renderer.SetFilter(SoftwareRenderer::Filter::Nearest);
    frame = Render(DrawAll());
    auto colourAt = [&](int x, int y) { return frame.GetPixel(x, 1279 - y); };
    EXPECT_EQ(colourAt(105, 105), (Rgba8{255, 0, 0, 255}));  // corners keep their size
    EXPECT_EQ(colourAt(295, 195), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(colourAt(112, 105), (Rgba8{0, 255, 0, 255}));  // the bottom edge starts 10 in
    EXPECT_EQ(colourAt(105, 150), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(colourAt(200, 150), (Rgba8{0, 0, 255, 255}));
    // Four corners of 10 * 10 make 400; corners stretched along with the rect would give more.
    EXPECT_EQ(Count(frame, 100, 100, 300, 200, [](Rgba8 p) { return p.r > 200; }), 400);
    img->fillCenter = false;
    frame = Render(DrawAll());
    // With the centre left out, the opaque black background shows through.
    EXPECT_EQ(colourAt(200, 150), (Rgba8{0, 0, 0, 255}));
    // A rect narrower than the borders squeezes them rather than overlapping.
    img->fillCenter = true;
    // Two 10-unit borders want 20 units where there are 10. A count of 10 * 10 = 100 means the
    // slices still cover the whole rect and do not spill out of it.
    img->rectTransform()->sizeDelta = {10, 10};
    frame = Render(DrawAll());
    EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), 100);
}

TEST_F(GraphicTest, PreserveAspectFitsTheSpriteAboutThePivot) {
    auto wide = std::make_shared<Sprite>();
    // The width limits the fit: the smaller of 100 / 40 and 100 / 20 is 2.5, which gives a 100x50
    // picture of 5000 pixels.
    wide->image = Image::Make(40, 20, Rgba8{255, 255, 255, 255});
    UiImage* img = Node("icon", root, {100, 100, 100, 100})->gameObject()->AddComponent<UiImage>();
    img->sprite = wide;
    img->preserveAspect = true;
    const Image frame = Render(DrawAll());
    // Pivot at the bottom: the 100x50 picture sits on the rect's bottom edge.
    EXPECT_EQ(Count(frame, 100, 100, 200, 150, Lit), 5000);
    EXPECT_EQ(Count(frame, 0, 0, 720, 1280, Lit), 5000);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, (Vec2{40, 20}));
}

TEST_F(GraphicTest, TextAlignmentMovesTheInk) {
    auto* label = Node("label", root, {100, 100, 500, 300})->gameObject()->AddComponent<Text>();
    label->text = "Hello";
    label->fontSize = 40;
    using A = Text::Anchor;
    // Ink rows run downwards, so the rect's screen range of y 100 to 400 becomes row 880 for its
    // top edge and row 1180 for its bottom edge.
    const float left = 100, right = 600, top = 1280 - 400, bottom = 1280 - 100;
    for (A a : {A::UpperLeft, A::UpperCenter, A::UpperRight, A::MiddleLeft, A::MiddleCenter, A::MiddleRight,
                A::LowerLeft, A::LowerCenter, A::LowerRight}) {
        label->alignment = a;
        const Ink k = InkOf(Render(DrawAll()));
        // Stops the test here, because without ink the bounds are still their starting values and
        // the comparisons below would mean nothing.
        ASSERT_GE(k.x1, k.x0) << "no ink";
        // Relies on the Anchor values running row by row from UpperLeft = 0: MiddleRight is 5, so
        // column 2 and row 1. Each anchor is then judged by the side of the ink it pins, or by the
        // ink's middle.
        const int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
        const float gotX = col == 0 ? static_cast<float>(k.x0) : col == 1 ? k.cx() : static_cast<float>(k.x1);
        const float wantX = col == 0 ? left : col == 1 ? (left + right) / 2 : right;
        EXPECT_NEAR(gotX, wantX, 8) << "anchor " << static_cast<int>(a);
        // Top and bottom leave the font's ascent and descent room above and below the ink.
        const float gotY = row == 0 ? static_cast<float>(k.y0) : row == 1 ? k.cy() : static_cast<float>(k.y1);
        const float wantY = row == 0 ? top : row == 1 ? (top + bottom) / 2 : bottom;
        EXPECT_NEAR(gotY, wantY, row == 1 ? 10 : 16) << "anchor " << static_cast<int>(a);
    }
    // The measured width is the drawn width.
    label->alignment = A::UpperLeft;
    const Ink k = InkOf(Render(DrawAll()));
    EXPECT_NEAR(label->preferredWidth(), k.x1 - k.x0 + 1, 6);
}

TEST_F(GraphicTest, TextScalesWithTheCanvasAndFitsWhenAsked) {
    // The rect starts at x = 0 and is 340 wide so that at scale 2 it covers 680 pixels and still
    // fits the 720-wide screen. Ink cut off at the frame's edge would spoil the width comparison.
    auto* label = Node("label", root, {0, 100, 340, 100})->gameObject()->AddComponent<Text>();
    label->text = "Score 1234";
    label->fontSize = 30;
    const Ink at1 = InkOf(Render(DrawAll()));
    const Vec2 pref1 = label->PreferredSize();
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    const Ink at2 = InkOf(Render(DrawAll()));
    EXPECT_NEAR(at2.x1 - at2.x0, 2 * (at1.x1 - at1.x0), 6);
    EXPECT_NEAR(label->PreferredSize().x, pref1.x, 3);  // canvas units do not change with the scale
    scaler->scaleFactor = 1;

    // Wrapping breaks long text at the rect's width.
    label->rectTransform()->sizeDelta = {150, 200};
    label->text = "one two three four five six";
    const Vec2 wrapped = label->PreferredSize();
    EXPECT_LE(wrapped.x, 150);
    // More than 2.5 line heights means at least three lines. `text` here belongs to the fixture
    // and is not the label's string.
    EXPECT_GT(wrapped.y, 2.5f * text->LineHeight(30));

    label->bestFit = true;
    label->bestFitMinSize = 8;
    label->bestFitMaxSize = 60;
    label->rectTransform()->sizeDelta = {150, 60};
    // Best fit picks a size from 8 to 60 to suit the rect. The long string has to go below the
    // label's fontSize of 30, while "ok" goes above it, so fontSize is no upper limit in this
    // mode.
    const int fitted = label->ResolvedFontSize();
    EXPECT_LT(fitted, 30);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(label->PreferredSize().y, 60.5f);
    label->text = "ok";
    EXPECT_GT(label->ResolvedFontSize(), 30);
}

TEST_F(GraphicTest, RichTextAndChinese) {
    auto* label = Node("label", root, {100, 600, 500, 100})->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "<color=#ff0000>RED</color> plain";
    const Image frame = Render(DrawAll());
    EXPECT_GT(Count(frame, 0, 0, 720, 1280, [](Rgba8 p) { return p.r > 200 && p.g < 60; }), 20);
    // White is high in red as well, so it is the green channel that separates the tagged word from
    // the plain one.
    EXPECT_GT(Count(frame, 0, 0, 720, 1280, [](Rgba8 p) { return p.r > 200 && p.g > 200; }), 20);
    // The skip comes after the colour checks, so those still run on a machine without such a font.
    if (text->UsingFallbackFont()) GTEST_SKIP() << "no CJK font installed";
    label->text = "你好，世界";
    const Ink k = InkOf(Render(DrawAll()));
    // The bound is 128 pixels, against 200 for five glyphs of a full 40 each, which leaves room
    // for the blank space inside the glyph cells.
    EXPECT_GT(k.x1 - k.x0, 4 * 40 * 0.8f);  // five wide glyphs
    EXPECT_NEAR(label->preferredWidth(), k.x1 - k.x0 + 1, 12);
}
