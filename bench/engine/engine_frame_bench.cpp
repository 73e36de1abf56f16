// One engine frame with 2,000 active objects (one component each) and 200 running routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {
class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += engine::Time::deltaTime(); }
};

class Waiter : public engine::Component {
public:
    // The loop has no exit, so a started routine stays alive for the whole run and the routine
    // count holds steady. A wait of 0.05 s spans about three frames of 1/60 s, so many frames only
    // check the wait without resuming the body.
    engine::Routine Loop() {
        while (true) {
            co_await engine::WaitSeconds{0.05f};
            ++ticks;
        }
    }
    int ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 2000; ++i) engine::GameObject::Create("obj")->AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    // Run outside the timed loop, so that first-frame work is not measured.
    e.Step(0.016f);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(e.runningRoutineCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
