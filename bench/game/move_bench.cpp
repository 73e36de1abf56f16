// One whole move through the object model (drop, line test, clear, score, refill or re-test, hints, and
// with the HUD its combo marker and floating points), timed move by move and reported as a median; and the
// same rules on a plain bitboard, the floor of what a move can cost.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/game/GameBench.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "framework/assets/PoolManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Block.h"
#include "game/board/BlockGroup.h"
#include "game/board/BoardModel.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"

namespace {
using Clock = std::chrono::steady_clock;

// Moves before counting (the pools grow until they hold what a full board and tray need) and moves counted;
// BP_WARM_MOVES and BP_MOVES change them, for profiling runs under valgrind.
int EnvCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : fallback;
}
const int kWarmMoves = EnvCount("BP_WARM_MOVES", 1000);
const int kMoves = EnvCount("BP_MOVES", 2500);
// Between moves a player takes a second or so: pooled copies become reusable and effects end. BP_FRAMES
// changes it (one frame shows the move with warm caches).
const int kFramesBetweenMoves = EnvCount("BP_FRAMES", 60);

struct MoveStats {
    std::vector<double> micros;
    // The same moves by kind: a drop that clears nothing, one that clears lines, and the last piece of the
    // tray, whose drop also deals three new pieces.
    std::vector<double> plainMicros, clearMicros, refillMicros;
    uint64_t allocations = 0, allocatingMoves = 0, maxAllocations = 0, steadyMoves = 0, games = 0;
    // Moves that had to make new pooled copies (the pool sweeps copies idle two minutes, and each game
    // draws three of the five colours, so an effect colour can come back to an empty pool).
    uint64_t growthMoves = 0, growthAllocations = 0;
    // Moves that reached an advert score and asked the host for an interstitial (a few per game; the host
    // call and its record allocate, as the platform's bridge does).
    uint64_t advertMoves = 0, advertAllocations = 0;
};

// Pieces left in the tray.
int TrayCount() {
    int n = 0;
    for (const auto& group : Game::GameField::inst->CubeGroups()) n += group ? 1 : 0;
    return n;
}

// Readies the next drop, restarting the game when it is over. False when no drop can be made now.
bool ReadyMove(app::App& game, MoveStats& stats, Game::BlockGroup*& piece) {
    if (Game::GameDataManager::gameProcess() != Game::GameProcess::Gameing ||
        !bench::NextDrop(*Game::GameField::inst, piece)) {
        bench::RestartGame(game);
        ++stats.games;
    }
    game.automation().StepFrames(kFramesBetweenMoves);
    // A popup over the game (an envelope offered at the start) is put away as a player would.
    if (auto* popups = TarnFramework::PopupManager::Instance(); popups->IsShowing()) {
        popups->HideAllDialog();
        game.automation().StepFrames(kFramesBetweenMoves);
    }
    return bench::NextDrop(*Game::GameField::inst, piece) &&
           !TarnFramework::PopupManager::Instance()->IsShowing();
}

enum class MoveKind { Plain, Clearing, Dealing };

// Known before the release from the board's own rules: the last piece of the tray deals a new one, a landing
// that completes a line clears.
MoveKind KindOf(const Game::BlockGroup& piece) {
    if (TrayCount() == 1) return MoveKind::Dealing;
    const Game::BoardModel& board = Game::GameField::inst->Model();
    Game::BoardBits landing = 0;
    for (const Game::Block* b : piece.cubes) landing |= Game::SquareBit(b->ParentSquare->id);
    return Game::BoardModel::FullLinesOf(board.occupied() | landing).count() > 0 ? MoveKind::Clearing
                                                                                 : MoveKind::Plain;
}

// The release by kind, each apart so that a profiler can collect one kind
// (valgrind --tool=callgrind --toggle-collect='*ClearingRelease*'); noipa keeps the three from being folded
// into one.
[[gnu::noipa]] void PlainRelease(Game::BlockGroup* piece) {
    piece->OnTheMouseUp();
}
[[gnu::noipa]] void ClearingRelease(Game::BlockGroup* piece) {
    piece->OnTheMouseUp();
}
[[gnu::noipa]] void DealingRelease(Game::BlockGroup* piece) {
    piece->OnTheMouseUp();
}

// The measured release, apart so that a profiler can collect exactly it
// (valgrind --tool=callgrind --toggle-collect='*MeasuredRelease*').
[[gnu::noinline]] void MeasuredRelease(Game::BlockGroup* piece, MoveKind kind) {
    switch (kind) {
        case MoveKind::Plain:
            PlainRelease(piece);
            break;
        case MoveKind::Clearing:
            ClearingRelease(piece);
            break;
        case MoveKind::Dealing:
            DealingRelease(piece);
            break;
    }
    benchmark::ClobberMemory();  // no tail call: the profiler sees this function's calls
}

// One release of a readied piece; returns its time in microseconds.
double TimedMove(Game::BlockGroup* piece, MoveKind kind, uint64_t& allocations) {
    bench::StartCountingAllocations();
    const auto start = Clock::now();
    MeasuredRelease(piece, kind);
    const auto end = Clock::now();
    allocations = bench::StopCountingAllocations();
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_Move(benchmark::State& state) {
    const bool withHud = state.range(0) != 0;
    auto game = bench::StartGame(withHud ? "bp-bench-move-hud" : "bp-bench-move");
    if (!game) {
        state.SkipWithError("cannot start the game");
        return;
    }
    // Without the HUD the move is the board's own work; with it, the combo marker and floating points too.
    if (!withHud) Game::GameUIManager::inst = nullptr;
    MoveStats stats;
    stats.micros.reserve(kMoves);
    Game::BlockGroup* piece = nullptr;
    uint64_t allocations = 0;
    for (int i = 0; i < kWarmMoves; ++i)
        if (ReadyMove(*game, stats, piece)) piece->OnTheMouseUp();
    for (auto _ : state) {
        if (!ReadyMove(*game, stats, piece)) {
            state.SetIterationTime(0);
            continue;
        }
        const std::size_t objectsBefore = game->engine().objectCount();
        const int advertScoreBefore = Game::GameSaveDataManager::Instance()->data.curAdScore;
        const MoveKind kind = KindOf(*piece);
        const double us = TimedMove(piece, kind, allocations);
        state.SetIterationTime(us * 1e-6);
        // A move that ends the game (reports, uploads, the end screen) is not steady play.
        if (Game::GameDataManager::gameProcess() != Game::GameProcess::Gameing) continue;
        stats.micros.push_back(us);
        (kind == MoveKind::Dealing    ? stats.refillMicros
         : kind == MoveKind::Clearing ? stats.clearMicros
                                      : stats.plainMicros)
            .push_back(us);
        if (game->engine().objectCount() > objectsBefore) {
            ++stats.growthMoves;
            stats.growthAllocations += allocations;
            continue;
        }
        if (Game::GameSaveDataManager::Instance()->data.curAdScore != advertScoreBefore) {
            ++stats.advertMoves;
            stats.advertAllocations += allocations;
            continue;
        }
        ++stats.steadyMoves;
        stats.allocations += allocations;
        stats.allocatingMoves += allocations > 0;
        stats.maxAllocations = std::max(stats.maxAllocations, allocations);
    }
    const double moves = static_cast<double>(std::max<uint64_t>(1, stats.steadyMoves));
    std::vector<double> samples = stats.micros;
    state.counters["median_us"] = bench::Median(samples);
    state.counters["p90_us"] = bench::Percentile(samples, 0.9);
    state.counters["plain_median_us"] = bench::Median(stats.plainMicros);
    state.counters["clear_median_us"] = bench::Median(stats.clearMicros);
    state.counters["refill_median_us"] = bench::Median(stats.refillMicros);
    state.counters["allocs_per_move"] = static_cast<double>(stats.allocations) / moves;
    state.counters["allocating_moves"] = static_cast<double>(stats.allocatingMoves);
    state.counters["max_allocs"] = static_cast<double>(stats.maxAllocations);
    state.counters["games"] = static_cast<double>(stats.games);
    state.counters["growth_moves"] = static_cast<double>(stats.growthMoves);
    state.counters["growth_allocs"] = static_cast<double>(stats.growthAllocations);
    state.counters["advert_moves"] = static_cast<double>(stats.advertMoves);
    state.counters["advert_allocs"] = static_cast<double>(stats.advertAllocations);
}
BENCHMARK(BM_Move)->ArgName("hud")->Arg(0)->Arg(1)->Iterations(kMoves)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

// One block taken from the pool and given back, in a running game: the pool's share of every block a move
// spawns (reset to the template included).
void BM_BlockReuse(benchmark::State& state) {
    auto game = bench::StartGame("bp-bench-reuse");
    if (!game) {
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

// ---- the same move on a plain bitboard ----

using Bits = uint64_t;
constexpr Bits kRow = 0xFFull;
constexpr Bits kCol = 0x0101010101010101ull;

struct Shape {
    Bits mask;  // cells at the top-left corner, bit r * 8 + c
    int rows, cols, cells;
};

constexpr Shape MakeShape(int rows, int cols, std::array<int, 9> cells) {
    Bits m = 0;
    int n = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (cells[static_cast<std::size_t>(r * cols + c)]) {
                m |= Bits{1} << (r * 8 + c);
                ++n;
            }
    return {m, rows, cols, n};
}

constexpr std::array<Shape, 12> kShapes = {MakeShape(1, 1, {1}),
                                           MakeShape(1, 2, {1, 1}),
                                           MakeShape(2, 1, {1, 1}),
                                           MakeShape(1, 3, {1, 1, 1}),
                                           MakeShape(3, 1, {1, 1, 1}),
                                           MakeShape(2, 2, {1, 1, 1, 1}),
                                           MakeShape(2, 2, {1, 1, 1, 0}),
                                           MakeShape(1, 4, {1, 1, 1, 1}),
                                           MakeShape(1, 5, {1, 1, 1, 1, 1}),
                                           MakeShape(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}),
                                           MakeShape(2, 3, {1, 1, 1, 1, 0, 0}),
                                           MakeShape(3, 3, {1, 1, 1, 1, 0, 0, 1, 0, 0})};

enum class Status { Enable, Disable, OnlyOne };

struct Piece {
    const Shape* shape = nullptr;
    Status status = Status::Disable;
    Bits target = 0;  // the place chosen by the fit test
    bool hint = false;
};

// The board's rules with no objects at all: fit test, drop, line test, clear, score and combo, refill or
// re-test of the tray, and the hints.
struct PlainGame {
    Bits board = 0;
    std::array<Piece, 3> tray{};
    int score = 0, combo = -1, noCrush = 0;
    bool refreshHint = false;
    engine::Random rng{5};

    // Status by the number of places; with several, one of them picked uniformly at random.
    void FitTest(Piece& p) {
        std::array<Bits, 64> places;
        int count = 0;
        for (int i = 0; i + p.shape->rows <= 8; ++i)
            for (int j = 0; j + p.shape->cols <= 8; ++j) {
                const Bits place = p.shape->mask << (i * 8 + j);
                if (!(place & board)) places[static_cast<std::size_t>(count++)] = place;
            }
        p.status = count == 0 ? Status::Disable : count == 1 ? Status::OnlyOne : Status::Enable;
        p.target = count == 0 ? 0 : places[static_cast<std::size_t>(count == 1 ? 0 : rng.Range(0, count))];
    }
    void Retest() {
        int pieces = 0, disabled = 0;
        for (Piece& p : tray)
            if (p.shape) {
                FitTest(p);
                ++pieces;
                disabled += p.status == Status::Disable;
            }
        refreshHint = (pieces == 3 && disabled == 2) || (pieces == 2 && disabled == 1);
        bool hinted = false;
        for (Piece& p : tray) {
            p.hint = !hinted && p.shape && p.status == Status::OnlyOne;
            hinted |= p.hint;
        }
    }
    void Deal() {
        for (Piece& p : tray) p = {&kShapes[static_cast<std::size_t>(rng.Range(0, kShapes.size()))]};
        Retest();
    }
    // Drops the piece on its chosen place; false when it fits nowhere.
    bool Drop(int slot) {
        Piece& p = tray[static_cast<std::size_t>(slot)];
        if (!p.shape || p.status == Status::Disable) return false;
        board |= p.target;
        Bits full = 0;
        int lines = 0;
        for (int r = 0; r < 8; ++r)
            if (((board >> (r * 8)) & kRow) == kRow) {
                full |= kRow << (r * 8);
                ++lines;
            }
        for (int c = 0; c < 8; ++c)
            if (((board >> c) & kCol) == kCol) {
                full |= kCol << c;
                ++lines;
            }
        board &= ~full;
        if (lines > 0) {
            ++combo;
            noCrush = 0;
        } else if (++noCrush > 2) {
            combo = -1;
        }
        score += p.shape->cells + lines * 10 * (1 + std::max(combo, 0) * (lines > 0));
        p = {};
        bool empty = true;
        for (const Piece& q : tray) empty &= q.shape == nullptr;
        if (empty)
            Deal();
        else
            Retest();
        return true;
    }
    int PlayableSlot() const {
        for (int k = 0; k < 3; ++k)
            if (tray[static_cast<std::size_t>(k)].shape &&
                tray[static_cast<std::size_t>(k)].status != Status::Disable)
                return k;
        return -1;
    }
};

// Moves are timed in batches (one move is too short for the clock); the median is over batch means.
void BM_PlainBitboardMove(benchmark::State& state) {
    constexpr int kBatch = 64;
    PlainGame g;
    g.Deal();
    std::vector<double> micros;
    micros.reserve(1 << 12);
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            int slot = g.PlayableSlot();
            if (slot < 0) {
                g = PlainGame{.rng = g.rng};
                g.Deal();
                slot = g.PlayableSlot();
            }
            benchmark::DoNotOptimize(g.Drop(slot));
        }
        const auto end = Clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count() / kBatch;
        state.SetIterationTime(us * 1e-6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
    }
    state.counters["median_us"] = bench::Median(micros);
    state.counters["score"] = g.score;
}
BENCHMARK(BM_PlainBitboardMove)->UseManualTime()->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
