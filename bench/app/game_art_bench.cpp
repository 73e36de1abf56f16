// Painting the game's procedural art (blocks in every colour and look, effects, panels, buttons), as the
// game does once at start, and the backdrop at a phone's resolution, as it does on every resize.
#include <benchmark/benchmark.h>

#include "app/art/BackgroundArt.h"
#include "app/art/GameArt.h"

namespace {

void BM_PaintGameArt(benchmark::State& state) {
    for (auto _ : state) {
        app::GameArt art = app::GameArt::Paint();
        benchmark::DoNotOptimize(art);
    }
}
BENCHMARK(BM_PaintGameArt)->Unit(benchmark::kMillisecond);

void BM_PaintBackground(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(app::art::PaintBackground(width, height, 0.45f));
}
BENCHMARK(BM_PaintBackground)->Args({450, 800})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

}  // namespace
