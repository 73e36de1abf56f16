#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/Json.h"

namespace {

// A list of `n` small objects, the shape of a saved board or a script: [{"id":0,"colorType":1}, ...].
std::string ListOfObjects(int64_t n) {
    std::string text = "[";
    for (int64_t i = 0; i < n; ++i) {
        if (i) text += ',';
        text += R"({"id":)" + std::to_string(i) + R"(,"colorType":)" + std::to_string(i % 5) + "}";
    }
    return text + "]";
}

// One object with `n` members: {"k0":0, "k1":1, ...}.
std::string WideObject(int64_t n) {
    std::string text = "{";
    for (int64_t i = 0; i < n; ++i) {
        if (i) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

// Parse time per element must stay flat as the list grows (the reported complexity is O(N)).
void BM_ParseListOfObjects(benchmark::State& state) {
    const std::string text = ListOfObjects(state.range(0));
    for (auto _ : state) {
        auto parsed = engine::ParseJson(text);
        if (!parsed) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseListOfObjects)
    ->RangeMultiplier(4)
    ->Range(10'000, 640'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        auto parsed = engine::ParseJson(text);
        if (!parsed) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseWideObject)
    ->RangeMultiplier(4)
    ->Range(10'000, 640'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
