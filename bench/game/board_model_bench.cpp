// The board rules on their own: what one move asks of the model (fit test of a tray, the drop, the line
// test and the clear), without any scene object.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>

#include "bench/support/AllocationCounter.h"
#include "game/board/BoardModel.h"

namespace {
Game::ShapeMask Shape(int rows, int cols, std::initializer_list<int> cells) {
    Game::BlockGroupData data;
    data.row = rows;
    data.column = cols;
    data.data.assign(cells.begin(), cells.end());
    return Game::ShapeMask::Of(data);
}

void BM_BoardModelMove(benchmark::State& state) {
    const std::array<Game::ShapeMask, 3> tray = {
        Shape(1, 5, {1, 1, 1, 1, 1}), Shape(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}), Shape(2, 2, {1, 1, 0, 1})};
    Game::BoardModel board;
    uint64_t allocations = 0, moves = 0, lines = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        bench::StartCountingAllocations();
        // The tray's fit status, then the first place of the next piece that fits; a jammed board starts
        // over.
        int fitting = 0;
        for (const auto& shape : tray) fitting += board.FitsAnywhere(shape) ? 1 : 0;
        const Game::ShapeMask& piece = tray[next++ % tray.size()];
        const Game::BoardBits places = board.Places(piece);
        if (fitting == 0 || places == 0) {
            board.Clear();
        } else {
            board.PlaceShape(piece, std::countr_zero(places), Game::BlockColorType::pink);
            const Game::FullLines full = board.FindFullLines();
            board.Mark(full);
            lines += static_cast<uint64_t>(board.RemoveMarked() > 0 ? full.count() : 0);
            benchmark::DoNotOptimize(Game::BoardModel::DropScore(piece.blockCount(), full.count(), 3));
        }
        allocations += bench::StopCountingAllocations();
        ++moves;
    }
    state.counters["allocs_per_move"] = static_cast<double>(allocations) / static_cast<double>(moves);
    state.counters["lines_per_move"] = static_cast<double>(lines) / static_cast<double>(moves);
}
BENCHMARK(BM_BoardModelMove)->Unit(benchmark::kNanosecond);
}  // namespace
