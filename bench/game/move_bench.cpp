// One whole move through the object model (drop, line test, clear, score, refill or re-test, hints), and
// whole bot games through the real input path.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/automation/Autoplay.h"
#include "app/runner/App.h"
#include "bench/support/AllocationCounter.h"
#include "framework/assets/PoolManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/GameUIManager.h"

namespace {
std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<app::App> StartGame(const char* dirName) {
    const auto dir = FreshDir(dirName);
    {
        // A veteran whose record is far away: moves do not write the player record.
        auto store = engine::SaveStore::Open(dir / "save.db");
        store->Save("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2000000000,
                                        "weeklyBest": 2000000000})");
    }
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 11;
    o.scene = 1;
    auto app = std::make_unique<app::App>(o);
    std::string error;
    if (!app->Start(error)) return nullptr;
    app->automation().StepFrames(3);
    return app;
}

// The bot's choice, made ready as a drag would leave it: every block over its square. False when nothing
// fits.
bool NextDrop(Game::GameField& field, Game::BlockGroup*& piece) {
    const app::Autoplay::Move move = app::Autoplay::Choose(field);
    piece = move.slot >= 0 ? app::BoardDriver::PieceIn(field, move.slot) : nullptr;
    if (!piece || piece->cubes.empty()) return false;
    const auto* first = piece->cubes.front();
    const int top = move.square / Game::colMax - first->Delta.row,
              left = move.square % Game::colMax - first->Delta.col;
    for (Game::Block* b : piece->cubes)
        b->ParentSquare = field.GetSquares()[static_cast<std::size_t>((top + b->Delta.row) * Game::colMax +
                                                                      left + b->Delta.col)];
    return true;
}

// Moves before counting: the pools grow until they hold what a full board and tray need.
constexpr uint64_t kWarmMoves = 1000;
#ifndef BP_MOVE_ITERATIONS
#define BP_MOVE_ITERATIONS 2500
#endif

void BM_Move(benchmark::State& state) {
    const bool withHud = state.range(0) != 0;
    auto app = StartGame(withHud ? "bp-bench-move-hud" : "bp-bench-move");
    if (!app) {
        state.SkipWithError("cannot start the game");
        return;
    }
    auto& run = app->automation();
    // Without the HUD the move is the board's own work; with it, the combo marker and floating points too.
    if (!withHud) Game::GameUIManager::inst = nullptr;
    uint64_t allocations = 0, moves = 0, games = 0, counted = 0, drops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game::GameField& field = *Game::GameField::inst;
        Game::BlockGroup* piece = nullptr;
        if (Game::GameDataManager::gameProcess() != Game::GameProcess::Gameing || !NextDrop(field, piece)) {
            // As the end screen's restart would: no pending end screen, no open popup refusing moves.
            Game::GameDataManager::inst->StopAllCoroutines();
            TarnFramework::PopupManager::Instance()->HideAllDialog();
            Game::GameManager::inst->Restart();
            ++games;
            run.StepFrames(1);
            NextDrop(*Game::GameField::inst, piece);
        }
        // Between moves a player takes a second or so: pooled copies become reusable and effects end.
        run.StepFrames(60);
        if (!piece || !NextDrop(*Game::GameField::inst, piece) ||
            TarnFramework::PopupManager::Instance()->IsShowing()) {
            state.ResumeTiming();
            continue;
        }
        const int stepBefore = Game::GameSaveDataManager::Instance()->data.step;
        state.ResumeTiming();
        bench::StartCountingAllocations();
        piece->OnTheMouseUp();
        const uint64_t n = bench::StopCountingAllocations();
        state.PauseTiming();
        // The first moves warm the pools; a move that ends the game (reports, uploads) is not steady play.
        const bool steady = Game::GameDataManager::gameProcess() == Game::GameProcess::Gameing;
        if (Game::GameSaveDataManager::Instance()->data.step > stepBefore) ++drops;
        if (moves++ > kWarmMoves && steady) {
            allocations += n;
            ++counted;
        }
        state.ResumeTiming();
    }
    state.counters["allocs_per_move"] =
        counted ? static_cast<double>(allocations) / static_cast<double>(counted) : 0.0;
    state.counters["games"] = static_cast<double>(games);
    state.counters["drops"] = static_cast<double>(drops);
}
BENCHMARK(BM_Move)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(BP_MOVE_ITERATIONS)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// One block taken from the pool and given back, in a running game: the pool's share of every block a move
// spawns (reset to the template included).
void BM_BlockReuse(benchmark::State& state) {
    auto app = StartGame("bp-bench-reuse");
    if (!app) {
        state.SkipWithError("cannot start the game");
        return;
    }
    auto* pool = TarnFramework::PoolManager::Instance();
    auto* warm = pool->CreateObject<Game::Block>("Block", true, nullptr, "");
    auto* po = warm->GetComponent<TarnFramework::PoolObject>();
    po->Recycle();
    bench::StartCountingAllocations();
    for (auto _ : state) {
        po->destroyStartTime = -1;  // reusable at once
        Game::Block* b = pool->CreateObject<Game::Block>("Block", true, nullptr, "");
        b->isPreCrush = true;
        po = b->GetComponent<TarnFramework::PoolObject>();
        po->Recycle();
    }
    state.counters["allocs_per_reuse"] =
        static_cast<double>(bench::StopCountingAllocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BlockReuse)->Unit(benchmark::kNanosecond);

void BM_BotGame(benchmark::State& state) {
    auto app = StartGame("bp-bench-bot");
    if (!app) {
        state.SkipWithError("cannot start the game");
        return;
    }
    int64_t moves = 0;
    for (auto _ : state) {
        const app::AutoplayResult r = app::Autoplay(app->automation()).Play(1);
        moves += r.moves;
        if (Game::GameManager::inst) Game::GameManager::inst->Restart();
    }
    state.counters["moves_per_game"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotGame)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace
