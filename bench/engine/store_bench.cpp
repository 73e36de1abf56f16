#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A record of roughly the size of a saved board: about 2 KB of JSON.
std::string RecordText(int score) {
    std::string text = R"({"version":3,"blockData":[)";
    for (int i = 0; i < 84; ++i) {
        if (i) text += ',';
        text += R"({"id":)" + std::to_string(i) + R"(,"colorType":)" + std::to_string(i % 7) + "}";
    }
    text += R"(],"score":)" + std::to_string(score) + "}";
    return text;
}

// Each iteration is one durable transaction on a real file (WAL, synchronous=FULL), so it measures the fsync.
void BM_SaveRecordToFile(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("store-bench-" + std::to_string(::getpid()));
    auto store = engine::SaveStore::Open(dir / "save.db");
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // Alternating values, so every save really changes the row.
    const std::string texts[2] = {RecordText(1000), RecordText(2000)};
    std::size_t i = 0;
    for (auto _ : state) {
        if (!store->Save("BoardSaveData", texts[i++ & 1])) state.SkipWithError("save failed");
    }
    state.counters["record_bytes"] = static_cast<double>(texts[0].size());
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveRecordToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
