// Whole bot games through the real input path, and a soak run that shows what a long session leaves behind:
// the live objects, tweens, routines and recorded plays (counted once play has settled) must be the same
// after game 1,000 as after game 10, the pools must hold no more than recent play needed, and a frame must
// cost the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/automation/Autoplay.h"
#include "app/automation/BoardDriver.h"
#include "bench/game/GameBench.h"
#include "game/board/GameSaveDataManager.h"
#include "game/flow/GameDataManager.h"

namespace {
using Clock = std::chrono::steady_clock;

bool FreshGame() {
    return Game::GameDataManager::gameProcess() == Game::GameProcess::Gameing &&
           Game::GameSaveDataManager::Instance()->data.step == 0;
}

// After a game over: the end screen's restart button, as a player presses it.
bool StartNextGame(app::App& game) {
    app::BoardDriver driver(game.automation());
    if (driver.Tap("btnRestart")) bench::RestartGame(game);  // no button: restart as it would
    game.automation().StepSeconds(0.5);
    return FreshGame();
}

// Every iteration plays one whole game from its first move.
void BM_BotGame(benchmark::State& state) {
    auto game = bench::StartGame("bp-bench-bot");
    if (!game) {
        state.SkipWithError("cannot start the game");
        return;
    }
    int64_t moves = 0, games = 0;
    for (auto _ : state) {
        if (!FreshGame()) {
            state.SkipWithError("a game did not start afresh");
            break;
        }
        const app::AutoplayResult r = app::Autoplay(game->automation()).Play(1);
        if (r.games != 1 || r.moves == 0) {
            state.SkipWithError("the bot played no moves");
            break;
        }
        moves += r.moves;
        ++games;
        state.PauseTiming();
        StartNextGame(*game);
        state.ResumeTiming();
    }
    state.counters["moves_per_game"] = games ? static_cast<double>(moves) / static_cast<double>(games) : 0;
    state.counters["us_per_move"] = benchmark::Counter(
        static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotGame)->Iterations(10)->Unit(benchmark::kMillisecond);

// Median engine frame (update and the headless present) of the game scene at the start of a game.
double FrameMicros(app::App& game) {
    std::vector<double> us;
    for (int i = 0; i < 120; ++i) {
        const auto start = Clock::now();
        game.automation().StepFrames(1);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return bench::Median(us);
}

void BM_Soak(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    const std::vector<int> checkpoints = {10, 100, games};
    for (auto _ : state) {
        auto game = bench::StartGame("bp-bench-soak");
        if (!game) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int played = 0;
        int64_t moves = 0;
        std::size_t next = 0;
        while (played < games) {
            const app::AutoplayResult r = app::Autoplay(game->automation()).Play(1);
            moves += r.moves;
            ++played;
            if (!StartNextGame(*game)) {
                state.SkipWithError("a game did not start afresh");
                return;
            }
            if (next < checkpoints.size() && played == checkpoints[next]) {
                // As play leaves it (pools hold what recent play needed), then settled (idle copies swept).
                const std::string at = "@" + std::to_string(played);
                const bench::LiveCounts c = bench::CountLive(*game);
                state.counters["pooled" + at] = static_cast<double>(c.pooledIdle);
                state.counters["frame_us" + at] = FrameMicros(*game);
                const bench::LiveCounts settled = bench::CountSettled(*game);
                state.counters["objects" + at] = static_cast<double>(settled.objects);
                state.counters["tweens" + at] = static_cast<double>(settled.tweens);
                state.counters["routines" + at] = static_cast<double>(settled.routines);
                state.counters["plays" + at] = static_cast<double>(settled.recordedPlays);
                ++next;
            }
        }
        state.counters["moves_per_game"] = static_cast<double>(moves) / games;
    }
}
BENCHMARK(BM_Soak)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
