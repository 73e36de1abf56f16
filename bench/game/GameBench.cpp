/*
 * Starts a headless game on a prepared save, picks and aims the next piece, restarts the game, and
 * counts what is alive in it. StartGame comes first, since the other game helpers work on the app
 * it returns or on the field inside it. CountSettled builds on CountLive, letting the pools drain
 * before it counts. The data directories are remembered in one global list and removed at exit.
 * Median and Percentile reduce timing samples and need no game.
 */
#include "bench/game/GameBench.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/automation/Autoplay.h"
#include "app/automation/BoardDriver.h"
#include "engine/audio/SilentBackend.h"
#include "engine/tween/TweenManager.h"
#include "framework/assets/PoolManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"

namespace bench {
namespace {
// The data directories made, removed when the benchmark exits.
struct MadeDirs {
    std::vector<std::filesystem::path> dirs;
    // Runs during static destruction, where an exception would end the process, so removal errors
    // go into `ec` and are ignored.
    ~MadeDirs() {
        std::error_code ec;
        for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
};
MadeDirs g_madeDirs;
}  // namespace

// Returns null if the save cannot be opened or written to disk by a started game, that is, if Open
// or Start fails. The caller owns the app.
std::unique_ptr<app::App> StartGame(const std::string& dirName, uint64_t seed, int frameMs) {
    // Per process: benchmarks of other checkouts may run at the same time.
    const auto dir = std::filesystem::temp_directory_path() / (dirName + "-" + std::to_string(getpid()));
    // Process ids are reused, so an earlier run may have left a directory of this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    g_madeDirs.dirs.push_back(dir);
    {
        // The inner scope closes the store before the game starts on the same directory. The
        // stored bests of two billion still fit a signed 32-bit int, whose limit is 2,147,483,647.
        auto store = engine::SaveStore::Open(dir / "save.db");
        if (!store) return nullptr;
        store->Save("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2000000000,
                                        "weeklyBest": 2000000000})");
    }
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = seed;
    o.scene = 1;
    // Zero or less keeps the default frame length of the options.
    if (frameMs > 0) o.frameMs = frameMs;
    auto game = std::make_unique<app::App>(o);
    std::string error;
    if (!game->Start(error)) return nullptr;
    game->automation().StepFrames(3);
    return game;
}

// Aims the chosen piece without dropping it: on true, every block's ParentSquare is its target
// square. On false no block was changed, but `piece` may be null or an empty piece.
bool NextDrop(Game::GameField& field, Game::BlockGroup*& piece) {
    const app::Autoplay::Move move = app::Autoplay::Choose(field);
    piece = move.slot >= 0 ? app::BoardDriver::PieceIn(field, move.slot) : nullptr;
    if (!piece || piece->cubes.empty()) return false;
    const auto* first = piece->cubes.front();
    // The chosen square is where the first block lands, so its offset is taken off to find the
    // piece's origin. With a colMax of 8, square 19 is row 2, column 3, and a first block at
    // offset (0, 1) gives origin (2, 2). The lookups below rely on the whole piece fitting there.
    const int top = move.square / Game::colMax - first->Delta.row;
    const int left = move.square % Game::colMax - first->Delta.col;
    for (Game::Block* b : piece->cubes)
        b->ParentSquare = field.GetSquares()[static_cast<std::size_t>((top + b->Delta.row) * Game::colMax +
                                                                      left + b->Delta.col)];
    return true;
}

void RestartGame(app::App& app) {
    // Routines are stopped and popups hidden before the restart, so neither carries over into the
    // new game. A manager that does not exist is skipped.
    if (Game::GameDataManager::inst) Game::GameDataManager::inst->StopAllCoroutines();
    if (auto* popups = TarnFramework::PopupManager::Instance()) popups->HideAllDialog();
    if (Game::GameManager::inst) Game::GameManager::inst->Restart();
    app.automation().StepFrames(1);
}

LiveCounts CountLive(app::App& app) {
    engine::Engine& e = app.engine();
    LiveCounts c;
    c.objects = e.objectCount();
    // A missing manager or another audio backend leaves its count at the initial value.
    if (auto* tweens = engine::TweenManager::Existing()) c.tweens = tweens->activeCount();
    c.routines = e.runningRoutineCount();
    if (auto* pools = TarnFramework::PoolManager::Instance()) c.pooledIdle = pools->TotalIdleCount();
    if (auto* silent = dynamic_cast<engine::SilentBackend*>(&e.audio()))
        c.recordedPlays = silent->Plays().size();
    c.screenLayers = e.screenLayers().size();
    return c;
}

namespace {
// Counts `t` itself plus all its descendants, so a piece with four childless blocks gives 5. `t`
// must not be null.
std::size_t Subtree(const engine::Transform* t) {
    std::size_t n = 1;
    for (const engine::Transform* c = t->firstChild(); c; c = c->nextSibling()) n += Subtree(c);
    return n;
}
}  // namespace

LiveCounts CountSettled(app::App& app) {
    // Waits past the idle limit plus two sweeps, so objects already idle in a pool reach the limit
    // and a sweep still follows.
    app.automation().StepSeconds(TarnFramework::PoolManager::kIdleLimit +
                                 2 * TarnFramework::PoolManager::kSweepInterval);
    LiveCounts c = CountLive(app);
    if (Game::GameField* field = Game::GameField::inst.get())
        for (const auto& piece : field->CubeGroups())
            if (piece) c.objects -= Subtree(piece->transform());
    return c;
}

double Median(std::vector<double>& samples) {
    return Percentile(samples, 0.5);
}

// Nearest-rank value for p from 0 to 1, without interpolation. Ten samples with p = 0.5 give k =
// 5, the upper of the two middle values. The samples are left reordered.
double Percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
    return samples[k];
}

}  // namespace bench
