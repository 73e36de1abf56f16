/*
 * Checks TextEngine both directly, through Rasterize and Measure, and through SoftwareRenderer,
 * where a TextCmd is drawn over black and the resulting ink is measured with FindInk. The fixture
 * tests share one engine, so its cache and counters carry over from test to test; tests that need
 * exact counts build a local engine or compare against an earlier snapshot. Pixel checks use
 * bounds and tolerances instead of reference pictures, which leaves room for small differences in
 * glyph shapes. The fallback tests at the end stand outside the fixture and give the engine font
 * paths that cannot work.
 */
#include "engine/render/TextEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace engine {
namespace {

using test::FindInk;
// Must equal the Color::Black() that the frames are cleared to, since FindInk is given it as the
// background to tell ink from.
constexpr Rgba8 kBlack{0, 0, 0, 255};

// One real-font engine for the suite: opening the CJK font is the slow part.
std::shared_ptr<TextEngine> SharedText() {
    static auto engine = std::make_shared<TextEngine>();
    return engine;
}

// The member order matters: renderer is constructed from text, so text has to be declared first.
struct TextTest : ::testing::Test {
    std::shared_ptr<TextEngine> text = SharedText();
    SoftwareRenderer renderer{text};
    Image fb{450, 200};
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the glyph checks below are
        // not applied to the bitmap font.
        if (text->UsingFallbackFont()) GTEST_SKIP() << "CJK font not installed";
    }
    // Each call renders a list of one command into the same fb, so a test can change one field of
    // its TextCmd, draw again and compare the two results.
    Image Draw(const TextCmd& cmd) {
        DrawList list;
        list.Add(cmd);
        renderer.Render(list, Color::Black(), fb);
        return fb;
    }
};

// Sets just the text, box and size. Alignment, colour and effects stay at the TextCmd defaults
// unless the test changes them.
TextCmd Label(std::string s, Rect box, int size = 28) {
    TextCmd t;
    t.utf8 = std::move(s);
    t.box = box;
    t.sizePx = size;
    return t;
}

TEST_F(TextTest, ChineseTextInksInsideItsBoxOnly) {
    for (const char* s : {"本局已达使用上限！", "剩余3次"}) {
        const Rect box{40, 50, 370, 60};
        TextCmd t = Label(s, box);
        t.hAlign = HAlign::Center;
        t.vAlign = VAlign::Middle;
        const Image img = Draw(t);
        const auto inside = FindInk(img, kBlack, {40, 50, 370, 60});
        const auto all = FindInk(img, kBlack);
        // The minimum count keeps the next check from passing on a blank image, where both counts
        // would be 0. Equal counts then mean that no ink fell outside the box.
        EXPECT_GT(inside.count, 200) << s;
        EXPECT_EQ(all.count, inside.count) << s;
        // Several glyphs wide, not one box.
        EXPECT_GT(inside.maxX - inside.minX, 80) << s;
    }
}

TEST_F(TextTest, AlignmentMovesTheInk) {
    const Rect box{20, 20, 400, 160};
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top}, {HAlign::Center, VAlign::Middle}, {HAlign::Right, VAlign::Bottom}};
    std::vector<test::Ink> inks;
    for (const Case& c : cases) {
        TextCmd t = Label("Score 42", box);
        t.hAlign = c.h;
        t.vAlign = c.v;
        inks.push_back(FindInk(Draw(t), kBlack));
    }
    // The box spans x 20 to 420 and y 20 to 180. Left-aligned ink must start within 10 pixels of
    // the left edge, and right-aligned ink must end within 15 of the right edge.
    EXPECT_LT(inks[0].minX, 30);
    EXPECT_NEAR(inks[1].cx, box.center().x, 10);
    EXPECT_NEAR(inks[1].cy, box.center().y, 10);
    EXPECT_GT(inks[2].maxX, 405);
    // A line about 28 pixels high in a box of 160 leaves roughly 66 pixels above it when centred,
    // so top and bottom placement each move the ink well past the 40 asked for.
    EXPECT_LT(inks[0].cy, inks[1].cy - 40);
    EXPECT_GT(inks[2].cy, inks[1].cy + 40);
}

TEST_F(TextTest, ColourTagsChangeTheInkColour) {
    TextCmd t = Label("<color=#FF0000>MMMM</color><color=lime>MMMM</color>", {10, 10, 430, 60}, 40);
    const Image img = Draw(t);
    const auto all = FindInk(img, kBlack);
    ASSERT_GT(all.count, 100);
    // Both halves hold the same letters at the same size, so the mean x of the ink falls between
    // the red run and the green run. The assertion above makes sure there is ink to average.
    const int mid = static_cast<int>(all.cx);
    const auto left = FindInk(img, kBlack, {0, 0, mid, 200});
    const auto right = FindInk(img, kBlack, {mid, 0, 450, 200});
    // The added 20 makes a region without colour fail: with both channels at 0 the check becomes 0
    // > 20. The factor of 4 demands a clearly dominant channel while tolerating some spill.
    EXPECT_GT(left.r, 4 * left.g + 20);
    EXPECT_GT(right.g, 4 * right.r + 20);
    // Untagged text keeps the base colour.
    t.utf8 = "MMMM";
    t.color = Color(0, 0, 1);
    const auto plain = FindInk(Draw(t), kBlack);
    EXPECT_GT(plain.b, 4 * (plain.r + plain.g) + 20);
}

TEST_F(TextTest, OutlineAndShadowAddInkAroundTheGlyphs) {
    TextCmd t = Label("Hi", {50, 50, 200, 60}, 36);
    // The undecorated count is the baseline. The outline is reset before the shadow is set, so
    // each effect is compared with plain text on its own.
    const int plain = FindInk(Draw(t), kBlack).count;
    t.outline = TextOutline{Color(1, 1, 0), 2};
    const auto outlined = FindInk(Draw(t), kBlack);
    t.outline.reset();
    t.shadow = TextShadow{Color(0, 1, 0, 1), {4, 4}};
    const auto shadowed = FindInk(Draw(t), kBlack);
    EXPECT_GT(outlined.count, plain * 3 / 2);
    EXPECT_GT(shadowed.count, plain * 5 / 4);
    // The shadow is offset by 4 pixels down as well as right, so it must pull the mean y of the
    // ink below that of the plain label, which is drawn again here because only its count was
    // kept.
    EXPECT_GT(shadowed.cy, FindInk(Draw(Label("Hi", {50, 50, 200, 60}, 36)), kBlack).cy);
}

TEST_F(TextTest, RotatedTextTurnsAboutTheBoxCentre) {
    TextCmd t = Label("ABCDEFGHIJ", {125, 75, 200, 50}, 28);
    t.hAlign = HAlign::Center;
    t.vAlign = VAlign::Middle;
    const auto flat = FindInk(Draw(t), kBlack);
    t.rotationDeg = 90;
    const auto turned = FindInk(Draw(t), kBlack);
    EXPECT_GT(flat.maxX - flat.minX, 2 * (flat.maxY - flat.minY));
    EXPECT_GT(turned.maxY - turned.minY, 2 * (turned.maxX - turned.minX));
    // The box centre is (125 + 100, 75 + 25) = (225, 100). Turning about a corner would swap the
    // extents just as well but carry the ink away from this point.
    EXPECT_NEAR(turned.cx, 225, 8);
    EXPECT_NEAR(turned.cy, 100, 8);
}

TEST_F(TextTest, RasterisingUnchangedTextHitsTheCache) {
    TextEngine::Options opt;
    // A separate engine starts with its counters at zero, so exact totals can be checked whatever
    // the shared engine has already done.
    TextEngine local(opt);
    TextRequest r;
    r.utf8 = "剩余3次";
    r.sizePx = 20;
    const TextImage a = local.Rasterize(r);
    const TextImage b = local.Rasterize(r);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(local.stats().misses, 1u);
    EXPECT_EQ(local.stats().hits, 1u);
    // Anything that changes the pixels is a different entry.
    r.color = Color(1, 0, 0);
    EXPECT_NE(local.Rasterize(r).image, a.image);
    // The colour stays red here, so this is a third distinct request after the plain and the red
    // one, which gives 3 misses in total.
    r.wrapWidth = 30;
    local.Rasterize(r);
    EXPECT_EQ(local.stats().misses, 3u);
}

TEST_F(TextTest, RendererReusesTextAcrossFrames) {
    DrawList list;
    for (int i = 0; i < 5; ++i) list.Add(Label("Label " + std::to_string(i), {0, i * 30.f, 300, 30}, 20));
    renderer.Render(list, Color::Black(), fb);
    // The shared engine has counted earlier tests too, so the second frame is judged by the change
    // since this snapshot: no new miss and one hit for each of the 5 labels.
    const auto before = text->stats();
    renderer.Render(list, Color::Black(), fb);
    EXPECT_EQ(text->stats().misses, before.misses);
    EXPECT_EQ(text->stats().hits, before.hits + 5);
}

TEST_F(TextTest, CacheEvictsLeastRecentlyUsed) {
    TextEngine::Options opt;
    opt.cacheEntries = 2;
    TextEngine local(opt);
    auto raster = [&](const char* s) {
        TextRequest r;
        r.utf8 = s;
        return local.Rasterize(r).image;
    };
    const auto a = raster("a");
    raster("b");
    raster("a");  // a is now most recent
    raster("c");  // evicts b
    EXPECT_EQ(local.stats().entries, 2u);
    // This has to come before asking for b. After c was added, a is the older of the two entries,
    // so rasterising b first would evict a. The hit here makes a the most recent again, and b then
    // pushes out c.
    EXPECT_EQ(raster("a"), a);
    const uint64_t misses = local.stats().misses;
    raster("b");
    EXPECT_EQ(local.stats().misses, misses + 1);
}

TEST_F(TextTest, WrappingAndTruncation) {
    const std::string latin = "the quick brown fox jumps over the lazy dog again and again";
    const std::string cjk = "本局已达使用上限！请明天再来，剩余3次机会。";
    for (const std::string& s : {latin, cjk}) {
        const Vec2 one = text->Measure(s, 20);
        // The third argument is the wrap width. Both strings are long enough to need at least
        // three lines at 150 pixels, which the truncation check below relies on.
        const Vec2 wrapped = text->Measure(s, 20, 150);
        EXPECT_LE(wrapped.x, 150) << s;
        EXPECT_GE(wrapped.y, 3 * one.y) << s;
        TextRequest r;
        r.utf8 = s;
        r.sizePx = 20;
        r.wrapWidth = 150;
        r.maxWidth = 150;
        // Room for two lines, while the text wraps to three or more, so the result has to be cut.
        // The cast rounds down, so the limit never exceeds two full lines.
        r.maxHeight = static_cast<int>(one.y * 2);
        const TextImage t = text->Rasterize(r);
        EXPECT_TRUE(t.truncated);
        EXPECT_LE(t.size.y, one.y * 2) << s;
        EXPECT_LE(t.size.x, 150) << s;
    }
    // A single overlong word is split rather than overflowing.
    EXPECT_LE(text->Measure("Supercalifragilisticexpialidocious", 20, 100).x, 100);
    // Single-line truncation keeps within the width.
    TextRequest one;
    one.utf8 = latin;
    one.maxWidth = 120;
    const TextImage cut = text->Rasterize(one);
    EXPECT_TRUE(cut.truncated);
    EXPECT_LE(cut.size.x, 120);
    // Explicit newlines always break; empty text is one empty line.
    EXPECT_NEAR(text->Measure("a\nb\nc", 20).y, 3 * text->LineHeight(20), 0.5);
    EXPECT_EQ(text->Measure("", 20), Vec2(0, static_cast<float>(text->LineHeight(20))));
}

TEST_F(TextTest, RunawayTextStaysBoundedAndFast) {
    std::string huge;
    // 20000 words of 5 characters make 100000 characters, without a line break, for the three
    // layouts below.
    for (int i = 0; i < 20000; ++i) huge += "word ";
    TextRequest r;
    r.utf8 = huge;
    r.sizePx = 20;
    r.maxWidth = 200;  // one long line cut to fit
    const TextImage cut = text->Rasterize(r);
    EXPECT_TRUE(cut.truncated);
    EXPECT_LE(cut.size.x, 200);
    r.maxWidth = 0;  // no limit at all: the image is capped
    const TextImage capped = text->Rasterize(r);
    ASSERT_TRUE(capped.image);
    EXPECT_LE(capped.image->width(), 4096);
    // maxWidth is still 0 from the step before, so the text now wraps instead of being cut, and
    // the height is what reaches the cap.
    r.wrapWidth = 300;  // thousands of lines
    const TextImage tall = text->Rasterize(r);
    ASSERT_TRUE(tall.image);
    EXPECT_LE(tall.image->height(), 4096);
}

TEST_F(TextTest, TagsAreNotMeasured) {
    EXPECT_EQ(text->Measure("<color=red>abc</color>", 24), text->Measure("abc", 24));
    // An unknown tag is kept as ordinary text, so its characters add to the width, while the known
    // colour tag above adds nothing.
    EXPECT_GT(text->Measure("<bogus>abc", 24).x, text->Measure("abc", 24).x);
}

TEST(TextFallbackTest, MissingFontFallsBackToBitmapFont) {
    std::vector<std::string> logs;
    // The sink writes into the local logs vector, so it must be replaced before that vector goes
    // away. It is put back right after the constructor, which is where the font is opened and the
    // failure is logged.
    auto previous = SetLogSink([&](std::string_view l) { logs.emplace_back(l); });
    TextEngine::Options opt;
    opt.fontPath = "/nonexistent/font.ttf";
    auto text = std::make_shared<TextEngine>(opt);
    SetLogSink(previous);
    EXPECT_TRUE(text->UsingFallbackFont());
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0].find("/nonexistent/font.ttf"), std::string::npos);

    SoftwareRenderer renderer(text);
    Image fb(300, 100);
    for (const char* s : {"Hello 123", "中文"}) {  // unknown glyphs still draw, as boxes
        DrawList list;
        list.Add(Label(s, {10, 10, 280, 80}, 22));
        renderer.Render(list, Color::Black(), fb);
        const auto ink = FindInk(fb, kBlack);
        EXPECT_GT(ink.count, 50) << s;
        // The box starts at (10, 10), so ink further left or higher would have left it.
        EXPECT_GE(ink.minX, 10);
        EXPECT_GE(ink.minY, 10);
    }
    EXPECT_GT(text->Measure("Hello", 22).x, text->Measure("Hi", 22).x);
}

TEST(TextFallbackTest, NonFontFileFallsBack) {
    // The fallback is expected here, so its log message is swallowed to keep the test output
    // readable.
    auto previous = SetLogSink([](std::string_view) {});
    TextEngine::Options opt;
    // The path exists and can be read but holds no font, unlike the missing file in the test
    // above. BP_SOURCE_DIR has to be a string literal for the two parts to join.
    opt.fontPath = BP_SOURCE_DIR "/CMakeLists.txt";
    TextEngine text(opt);
    SetLogSink(previous);
    EXPECT_TRUE(text.UsingFallbackFont());
    TextRequest r;
    r.utf8 = "ok";
    EXPECT_TRUE(text.Rasterize(r).image);
}

}  // namespace
}  // namespace engine
