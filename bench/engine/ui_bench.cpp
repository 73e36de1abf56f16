// Per-frame cost of a game HUD through the UI toolkit: layout and draw-list building (not rasterising), with
// the heap allocations per frame counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"

// The counting operator new below pairs with free() by design; GCC cannot tell it is the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Atomic because any thread may allocate. Relaxed order is enough, as the count guards no other
// data.
std::atomic<long> g_allocs{0};
}  // namespace

// Replaces the global operator for the whole binary. The default array and nothrow forms forward
// here and are counted too, but over-aligned allocations use another overload and are not.
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Must stay paired with the malloc above. Replacing only one of the two would hand memory to the
// wrong allocator.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace engine {
namespace {

// A HUD of fixed content with its own engine. The engine is the first member, so it exists before
// the constructor body creates objects and is destroyed after the list. `canvas` and `score` are
// plain pointers that the HUD does not delete.
struct Hud {
    Engine engine;
    UiCanvas* canvas = nullptr;
    Text* score = nullptr;
    DrawList list;

    Hud() {
        engine.SetScreenSize({1080, 2340});
        RectTransform* root = RectTransform::Create("HUD");
        canvas = root->gameObject()->AddComponent<UiCanvas>();
        root->gameObject()->AddComponent<CanvasScaler>();
        auto sprite = std::make_shared<Sprite>();
        sprite->image = Image::Make(64, 64, Rgba8{200, 180, 90, 255});
        RectTransform* top = RectTransform::Create("TopBar", root);
        top->SetAnchors({0, 1}, {1, 1});
        top->pivot = {0.5f, 1};
        top->sizeDelta = {0, 160};
        auto* bar = top->gameObject()->AddComponent<UiImage>();
        bar->sprite = sprite;
        bar->type = UiImage::Type::Sliced;
        bar->border = {16, 16, 16, 16};
        for (int i = 0; i < 14; ++i) {
            // The first six icons are children of the bar and the other eight of the root, so the
            // layout has nested and direct children.
            RectTransform* rt = RectTransform::Create("icon" + std::to_string(i), i < 6 ? top : root);
            rt->sizeDelta = {64, 64};
            // Seven columns from x = -300 to 300. Icon 6 is the last of the first row, at (300,
            // -400) under the root, and icon 7 starts the next row at (-300, -480).
            rt->SetAnchoredPosition(
                {-300.f + 100.f * static_cast<float>(i % 7), i < 6 ? 0.f : -400.f - 80.f * (i / 7)});
            auto* img = rt->gameObject()->AddComponent<UiImage>();
            // Even icons get no sprite, so images with and without one are both drawn.
            if (i % 2) img->sprite = sprite;
            img->color = {1, 1, 1, 0.9f};
            if (i == 13) {
                img->type = UiImage::Type::Filled;
                img->fillMethod = UiImage::FillMethod::Horizontal;
                img->fillAmount = 0.6f;
            }
        }
        for (int i = 0; i < 10; ++i) {
            RectTransform* rt = RectTransform::Create("label" + std::to_string(i), i < 4 ? top : root);
            rt->sizeDelta = {260, 60};
            // Labels under the root step down by 70 from i = 4: label 4 is at (-200, 20) and label
            // 9 at (-70, -330).
            rt->SetAnchoredPosition(
                {-200.f + 130.f * static_cast<float>(i % 4), i < 4 ? -40.f : 300.f - 70.f * i});
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->text = i == 0 ? "0" : i == 1 ? "Best 12840" : "Label " + std::to_string(i);
            t->fontSize = 36;
            t->alignment = Text::Anchor::MiddleCenter;
            if (i == 2) t->bestFit = true;
            if (i == 3) t->outline = TextOutline{};
            // Kept so that a benchmark can change this text between frames.
            if (i == 0) score = t;
        }
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = RectTransform::Create("button" + std::to_string(i), root);
            rt->SetAnchors({0.5f, 0}, {0.5f, 0});
            rt->sizeDelta = {200, 90};
            rt->SetAnchoredPosition({-220.f + 220.f * static_cast<float>(i), 120});
            auto* img = rt->gameObject()->AddComponent<UiImage>();
            img->cornerRadius = 20;
            rt->gameObject()->AddComponent<Button>();
            RectTransform* label = RectTransform::Create("text", rt);
            label->Stretch();
            auto* t = label->gameObject()->AddComponent<Text>();
            t->text = i == 0 ? "Play" : i == 1 ? "Shop" : "Rank";
            t->alignment = Text::Anchor::MiddleCenter;
        }
        // The reserve and one full frame here keep first-time work out of the timed loops and out
        // of their allocation counts.
        list.Reserve(64);
        Frame();
    }
    void Frame() {
        // The list is reused between frames. Without the clear, commands would pile up and each
        // frame would cost more than the last.
        list.Clear();
        canvas->DrawLayer(list);
    }
};

void BM_HudDraw(benchmark::State& state) {
    Hud hud;
    long allocs = 0;
    for (auto _ : state) {
        // The counter is read right around the frame, so allocations made by setup or by the
        // benchmark library are not charged to it.
        const long before = g_allocs.load(std::memory_order_relaxed);
        hud.Frame();
        allocs += g_allocs.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(hud.list.size());
    }
    state.counters["commands"] = static_cast<double>(hud.list.size());
    // kAvgIterations divides the total by the iterations when the result is reported.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudDraw);

// The score changes every frame, as it does while pieces clear.
void BM_HudDrawScoreTicking(benchmark::State& state) {
    Hud hud;
    int score = 0;
    for (auto _ : state) {
        // Each value is new, so the label never repeats an earlier text. The string conversion is
        // timed along with the frame.
        score += 10;
        hud.score->text = std::to_string(score);
        hud.Frame();
        benchmark::DoNotOptimize(hud.list.size());
    }
}
BENCHMARK(BM_HudDrawScoreTicking);

// IsPointerOverUI, asked by game code every frame.
void BM_HudRaycast(benchmark::State& state) {
    Hud hud;
    auto& es = EventSystem::Current();
    // No frame runs in the loop, so this times the query alone, against the HUD already drawn once
    // by its constructor.
    for (auto _ : state) benchmark::DoNotOptimize(es.IsOverUI({540, 300}));
}
BENCHMARK(BM_HudRaycast);

}  // namespace
}  // namespace engine
