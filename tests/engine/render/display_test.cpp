/*
 * Drives the two displays the way a game loop would: present draw lists, read the pixels back,
 * poll events. The headless tests check that presenting only stores a frame and that drawing waits
 * for ReadPixels. The SDL tests choose a driver through environment variables, which must be set
 * before CreateSdlDisplay runs, and they swap the global log sink around that call only.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/SdlDisplay.h"
#include "engine/render/TextEngine.h"

namespace engine {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};

DrawList RedSquareAndLabel() {
    DrawList list;
    list.Add(SpriteCmd{Image::Make(4, 4, kRed), {}, Affine::FromRect({100, 100, 50, 50})});
    TextCmd t;
    t.utf8 = "Hello";
    t.box = {10, 10, 200, 40};
    list.Add(t);
    return list;
}

TEST(HeadlessDisplayTest, RendersOnlyWhenPixelsAreRead) {
    auto text = std::make_shared<TextEngine>();
    HeadlessDisplay display({200, 300}, text);
    EXPECT_TRUE(display.ReadPixels().empty());
    // Ten frames are presented but only the last needs drawing: the single text miss expected
    // below shows that the label was prepared once, not ten times.
    for (int i = 0; i < 10; ++i) display.Present(RedSquareAndLabel(), Color(0, 0, 1));
    EXPECT_EQ(display.framesPresented(), 10u);
    EXPECT_EQ(text->stats().misses + text->stats().hits, 0u);  // nothing was drawn yet
    const Image img = display.ReadPixels();
    ASSERT_EQ(img.width(), 200);
    ASSERT_EQ(img.height(), 300);
    EXPECT_EQ(img.GetPixel(120, 120), kRed);
    // Below the label box, which ends at y=50, and outside the square, so only the clear colour
    // shows.
    EXPECT_EQ(img.GetPixel(5, 290), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(text->stats().misses, 1u);
}

TEST(HeadlessDisplayTest, EventsAreQueuedAndResizeIsReported) {
    HeadlessDisplay display({450, 800});
    display.PushEvent(InputEvent::Pointer(InputEvent::Type::PointerDown, 10, 20, true));
    display.PushEvent(InputEvent::KeyPress(Key::Back));
    // The resize joins the same queue behind the two input events, so it must come out third.
    display.Resize({300, 500});
    std::vector<InputEvent> events;
    display.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[1].key, Key::Back);
    EXPECT_EQ(events[2].type, InputEvent::Type::Resized);
    EXPECT_EQ(events[2].width, 300);
    EXPECT_EQ(display.Size(), (SizeI{300, 500}));
    // Cleared by hand so that the second poll shows whether the display's own queue was drained.
    events.clear();
    display.PollEvents(events);
    EXPECT_TRUE(events.empty());
    display.Present(RedSquareAndLabel(), Color::Black());
    EXPECT_EQ(display.ReadPixels().width(), 300);
}

// Scoped environment variable, restored afterwards.
struct EnvVar {
    std::string name;
    // Empty when the variable was not set before, in which case the destructor removes it instead
    // of setting it to an empty string.
    std::optional<std::string> old;
    EnvVar(const char* n, const char* value) : name(n) {
        // The old value has to be copied before setenv, which may invalidate the pointer that
        // getenv returned.
        if (const char* v = std::getenv(n)) old = v;
        setenv(n, value, 1);
    }
    ~EnvVar() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(SdlDisplayTest, DrawsAndReadsBackWithTheDummyDriver) {
    EnvVar video("SDL_VIDEODRIVER", "dummy");
    EnvVar render("SDL_RENDER_DRIVER", "software");
    auto previous = SetLogSink([](std::string_view) {});
    SdlDisplayOptions opt;
    opt.title = "test";
    opt.size = {120, 200};
    opt.vsync = false;
    auto display = CreateSdlDisplay(opt);
    // Put back before the skip below, because GTEST_SKIP returns from the test and would leave the
    // silent sink installed.
    SetLogSink(previous);
    if (!display) GTEST_SKIP() << "SDL dummy video driver unavailable";
    EXPECT_EQ(display->Size(), (SizeI{120, 200}));
    DrawList list;
    list.Add(SpriteCmd{Image::Make(4, 4, kRed), {}, Affine::FromRect({20, 20, 40, 40})});
    list.Add(RectCmd{{70, 20, 40, 40}, Color(0, 1, 0), 8});
    TextCmd t;
    t.utf8 = "Hi";
    t.color = Color(1, 1, 0);
    t.box = {0, 100, 120, 60};
    t.sizePx = 40;
    list.Add(t);
    for (int i = 0; i < 3; ++i) display->Present(list, Color(0, 0, 1));
    const Image img = display->ReadPixels();
    ASSERT_EQ(img.width(), 120);
    EXPECT_EQ(img.GetPixel(40, 40), kRed);
    EXPECT_EQ(img.GetPixel(90, 40), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(img.GetPixel(70, 20), (Rgba8{0, 0, 255, 255}));  // cut off by the rounded corner
    EXPECT_EQ(img.GetPixel(5, 80), (Rgba8{0, 0, 255, 255}));
    // Counts strongly yellow pixels in the text box. The low blue limit leaves out glyph edges
    // that are blended with the blue background, so no exact glyph shape is assumed.
    int yellow = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 0; x < 120; ++x) {
            const Rgba8 p = img.GetPixel(x, y);
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    EXPECT_GT(yellow, 50);
    std::vector<InputEvent> events;
    display->PollEvents(events);  // must not crash with no events
}

TEST(SdlDisplayTest, NoDisplayGivesNullAndAClearMessage) {
    EnvVar video("SDL_VIDEODRIVER", "no-such-driver");
    std::vector<std::string> logs;
    // The sink refers to the local vector, so it must be replaced before the test ends.
    auto previous = SetLogSink([&](std::string_view l) { logs.emplace_back(l); });
    auto display = CreateSdlDisplay({});
    SetLogSink(previous);
    EXPECT_EQ(display, nullptr);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("no display available"), std::string::npos);
    EXPECT_NE(logs.back().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace engine
