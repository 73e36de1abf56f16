// Software renderer cost of a typical game frame at 450x800.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/Icons.h"
#include "engine/render/Paint.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

constexpr int kW = 450, kH = 800;

// The images that the draw lists refer to. Both users hold it in a function-local static, so the
// painting happens once per function, before the timed loop, and not again when the library calls
// the benchmark with another iteration count.
struct Art {
    std::vector<ImageRef> blocks;
    ImageRef slot, background, panel, glow, sparkle, star, icon;
    Art() {
        const Color colours[] = {Color::Rgb8(240, 80, 80), Color::Rgb8(80, 200, 90),
                                 Color::Rgb8(70, 140, 250), Color::Rgb8(250, 200, 60),
                                 Color::Rgb8(180, 90, 240)};
        for (const Color& c : colours) {
            GlossyRectStyle s;
            s.width = s.height = 48;
            s.radius = 8;
            s.top = c;
            // The bottom is the top colour at 60%, so a red of 240 fades to 144 down the block.
            s.bottom = Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f);
            blocks.push_back(PaintGlossyRect(s));
        }
        GlossyRectStyle s;
        s.width = s.height = 48;
        s.radius = 6;
        s.top = s.bottom = Color::Rgb8(30, 40, 80);
        // The empty slot reuses the block painter with highlight and bevel off and equal top and
        // bottom colours, which leaves a flat fill with an inner shadow.
        s.highlight = s.bevelWidth = 0;
        s.innerShadow = 0.6f;
        slot = PaintGlossyRect(s);
        background = PaintVerticalGradient(kW, kH, Color::Rgb8(40, 60, 120), Color::Rgb8(20, 20, 50));
        panel = PaintRoundedRect(420, 420, 16, Color(0, 0, 0, 0.35f));
        glow = PaintGlow(40, Color(1, 0.8f, 0.3f), 2, 0.6f);
        sparkle = PaintSparkle(32, Color(1, 1, 0.7f));
        star = PaintStar(36, Color(1, 0.9f, 0.4f), Color(1, 0.6f, 0));
        icon = PaintIcon(Icon::Gear, 40, Color::White());
    }
};

// 64 board blocks + 27 tray blocks + 100 other sprites (background, board panel, 98 particles and icons)
// + 10 text labels. `moving` puts every game sprite at fractional positions, as while they animate, so none
// takes the 1:1 copy path; the background and panel stay put.
DrawList MakeFrame(const Art& art, bool moving) {
    DrawList list;
    // A fixed seed gives the same list on each call with the same `moving`. The two modes still
    // differ in more than jitter, because a still frame skips some rotation draws below and so
    // shifts the later random values.
    Random rng(7);
    const float jitter = moving ? 0.37f : 0.f;
    list.Add(SpriteCmd{art.background, {}, Affine::FromRect({0, 0, kW, kH})});
    list.Add(SpriteCmd{art.panel, {}, Affine::FromRect({15, 150, 420, 420})});
    for (int i = 0; i < 64; ++i) {
        // Integer division gives the row and the remainder the column, at a 50 px pitch for 48 px
        // blocks. For example, i = 10 is row 1, column 2, at (125, 210) when still.
        const float x = 25 + (i % 8) * 50 + jitter, y = 160 + (i / 8) * 50 + jitter;
        const bool filled = rng.Range(0, 3) != 0;
        SpriteCmd c{filled ? art.blocks[i % 5] : art.slot, {}, Affine::FromRect({x, y, 48, 48})};
        if (filled && i % 11 == 0) c.look = Look::Bright;
        list.Add(c);
    }
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 9; ++i) {
            // Three 3x3 trays 140 px apart. The last cell, p = 2 and i = 8, lands at (370, 680)
            // when still.
            const float x = 30 + p * 140 + (i % 3) * 30 + jitter, y = 620 + (i / 3) * 30 + jitter;
            // The block art is 48 px and is drawn at 29 px here, so tray blocks are scaled even
            // when nothing moves.
            SpriteCmd c{art.blocks[p], {}, Affine::FromRect({x, y, 29, 29})};
            if (p == 2) c.look = Look::Grey;
            list.Add(c);
        }
    const ImageRef others[] = {art.glow, art.sparkle, art.star, art.icon};
    for (int i = 0; i < 98; ++i) {
        const ImageRef& img = others[i % 4];
        // Braced initialisers are evaluated left to right, so x is drawn before y and the sequence
        // is the same on every compiler.
        const Vec2 at{rng.Range(20.f, 430.f), rng.Range(20.f, 780.f)};
        const float size = rng.Range(16.f, 44.f);
        // In a still frame only odd i rotate. Since `others` is indexed by i % 4, those are the
        // sparkles and icons, while glows and stars stay upright. The skipped branch takes no
        // random number.
        const float rot = (moving || i % 2) ? rng.Range(0.f, 360.f) : 0.f;
        list.Add(SpriteCmd{
            img, {}, Affine::FromCenter(at, {size, size}, rot), Color(1, 1, 1, rng.Range(0.5f, 1.f))});
    }
    for (int i = 0; i < 10; ++i) {
        TextCmd t;
        // Two Chinese labels, then "Score 2000" up to "Score 9000", so no two labels share a text.
        t.utf8 = i == 0 ? "本局已达使用上限！" : i == 1 ? "剩余3次" : "Score " + std::to_string(1000 * i);
        t.sizePx = i < 2 ? 28 : 20;
        // The boxes are 30 px high but only 12 px apart, so neighbouring labels overlap.
        t.box = {0, 10.f + i * 12.f, kW, 30};
        t.hAlign = HAlign::Center;
        if (i == 0) t.outline = TextOutline{Color::Black(), 2};
        list.Add(t);
    }
    return list;
}

// Shared body of the two frame benchmarks. The list is built once and never changes, so the loop
// times rendering alone and leaves out the cost of building commands.
void RenderFrame(benchmark::State& state, bool moving) {
    static const Art art;
    // Shared with the renderer, so the statistics read at the end are those of the engine that
    // drew the frames.
    auto text = std::make_shared<TextEngine>();
    SoftwareRenderer renderer(text);
    const DrawList list = MakeFrame(art, moving);
    Image fb(kW, kH);
    renderer.Render(list, Color::Black(), fb);  // warm texture and text caches
    // Drops the lookups of the warm-up frame. What is left belongs to the timed frames, and any
    // miss reported means a label was rasterized again.
    text->ResetStats();
    for (auto _ : state) {
        renderer.Render(list, Color::Black(), fb);
        benchmark::DoNotOptimize(fb.data());
    }
    state.counters["cmds"] = static_cast<double>(list.size());
    state.counters["text_misses"] = static_cast<double>(text->stats().misses);
    // Hits add up over the whole run, so they are divided by the iterations. The lower bound of 1
    // keeps the division defined when no iteration ran.
    state.counters["text_hits_per_frame"] =
        static_cast<double>(text->stats().hits) / std::max<double>(1, state.iterations());
}

void BM_SoftwareFrame(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_SoftwareFrameAllMoving(benchmark::State& state) {
    RenderFrame(state, true);
}

// What a headless frame costs when nobody reads the pixels.
void BM_HeadlessPresent(benchmark::State& state) {
    static const Art art;
    HeadlessDisplay display({kW, kH});
    // Same still list as BM_SoftwareFrame, so the two times can be compared directly.
    const DrawList list = MakeFrame(art, false);
    for (auto _ : state) display.Present(list, Color::Black());
}

// A label whose text changes every frame (e.g. a ticking counter) misses the cache.
void BM_TextRasterizeMiss(benchmark::State& state) {
    TextEngine text;
    int n = 0;
    for (auto _ : state) {
        // The rising n makes each string new to this engine. Building the string is inside the
        // timed region too, as is filling in the request.
        const std::string s = "剩余" + std::to_string(n++) + "次";
        TextRequest r;
        r.utf8 = s;
        r.sizePx = 28;
        benchmark::DoNotOptimize(text.Rasterize(r).image);
    }
}

BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameAllMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessPresent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRasterizeMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// Defines main for the whole binary, so no other file linked into it may define one.
BENCHMARK_MAIN();
