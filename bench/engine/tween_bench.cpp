// Cost of the per-frame tween update, with heap allocations counted to show the steady state needs none.
// The counting operator new is global: it counts for every benchmark linked into the same binary, harmlessly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {
std::size_t g_allocations = 0;
}  // namespace

// Not inlined, so that the compiler does not pair a new-expression with the free() inside.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr float kDt = 1 / 60.0f;

// `count` endless tweens of the kinds a board animates: moves, scales, turns and fades.
void MakeTweens(int count, std::vector<float>& alphas) {
    alphas.assign(static_cast<std::size_t>(count), 1.0f);
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("cell")->transform();
        std::shared_ptr<Tween> tw;
        switch (i % 4) {
            case 0:
                tw = Tween::LocalMove(t, {static_cast<float>(i), 5, 0}, 0.4f);
                break;
            case 1:
                tw = Tween::Scale(t, 1.2f, 0.3f);
                break;
            case 2:
                tw = Tween::Rotate(t, 90, 0.5f);
                break;
            default: {
                float* a = &alphas[static_cast<std::size_t>(i)];
                tw = Tween::Fade([a] { return *a; }, [a](float v) { *a = v; }, 0.0f, 0.25f);
                tw->SetTarget(t);
            }
        }
        tw->SetEase(i % 3 == 0 ? Ease::OutBack : Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    }
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) /
                                     static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// The tween manager's update alone.
void BM_TweenUpdate(benchmark::State& state) {
    Engine engine;
    std::vector<float> alphas;
    MakeTweens(static_cast<int>(state.range(0)), alphas);
    engine.Step(kDt);
    engine.Step(kDt);  // every tween started
    TweenManager& m = TweenManager::Current();
    const std::size_t before = g_allocations;
    for (auto _ : state) m.Update(kDt, kDt);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Whole engine frames with the tweens as the only work, engine overhead included.
void BM_EngineFrameWithTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> alphas;
    MakeTweens(static_cast<int>(state.range(0)), alphas);
    engine.Step(kDt);
    engine.Step(kDt);
    const std::size_t before = g_allocations;
    for (auto _ : state) engine.Step(kDt);
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// 100 looping sequences of five children each (500 nested tweens).
void BM_SequenceUpdate(benchmark::State& state) {
    Engine engine;
    int cues = 0;
    for (int i = 0; i < 100; ++i) {
        Transform* t = GameObject::Create("piece")->transform();
        auto s = Tween::Sequence();
        s->Append(Tween::LocalMove(t, {1, 0, 0}, 0.2f))
            .Join(Tween::Scale(t, 1.3f, 0.1f))
            .Append(Tween::Rotate(t, 45, 0.2f))
            .AppendCallback([&cues] { ++cues; })
            .Append(Tween::Scale(t, 1.0f, 0.1f))
            .Append(Tween::LocalMove(t, {0, 0, 0}, 0.2f));
        s->SetLoops(-1);
    }
    engine.Step(kDt);
    engine.Step(kDt);
    TweenManager& m = TweenManager::Current();
    const std::size_t before = g_allocations;
    for (auto _ : state) m.Update(kDt, kDt);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(cues);
}
BENCHMARK(BM_SequenceUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
