#include <benchmark/benchmark.h>

#include <sqlite3.h>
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

// Quitting while another process holds the save file's write lock: five records are saved and the store is
// closed (its last try fails, so the changes go to the unsaved-changes file). This is how long quit takes.
void BM_QuitWhileFileLocked(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("store-lock-bench-" + std::to_string(::getpid()));
    const fs::path file = dir / "save.db";
    engine::SaveStore::Open(file);
    sqlite3* other = nullptr;
    sqlite3_open(file.string().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('x', '1');", nullptr, nullptr,
                 nullptr);
    const std::string text = RecordText(1000);
    const char* keys[] = {"UserGameData", "GameConfig", "GameSaveData", "QnUserData", "AudioDB"};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(dir / "save.db.unsaved");
        auto store = engine::SaveStore::Open(file);
        state.ResumeTiming();
        for (const char* key : keys) store->Save(key, text);
        store.reset();
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    fs::remove_all(dir);
}
BENCHMARK(BM_QuitWhileFileLocked)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
