// A long session leaves nothing behind: after many games the live objects, tweens, routines, pooled
// copies and recorded plays are what they were after the first few.
#include "app/automation/Autoplay.h"
#include "engine/audio/SilentBackend.h"
#include "engine/tween/TweenManager.h"
#include "framework/assets/PoolManager.h"
#include "framework/popups/PopupManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

struct Counts {
    std::size_t objects, tweens, routines, pooled, plays, layers;
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "objects " << c.objects << ", tweens " << c.tweens << ", routines " << c.routines
              << ", pooled " << c.pooled << ", plays " << c.plays << ", layers " << c.layers;
}

class SoakTest : public GameFixture {
  protected:
    // Coarse frames: a move's effects are over within a second of game time either way.
    static constexpr int kFrameMs = 50;
    static constexpr int kFramesBetweenMoves = 24;

    void Start() {
        Store("UserGameData", kVeteran);
        Launch(5, [](app::Options& o) { o.frameMs = kFrameMs; });
    }

    // One game through the board's own drop handling (no pointer path, which the board tests cover), as
    // the bot would play it: each piece set over its squares, then released.
    int PlayOneGame() {
        int moves = 0, stalled = 0;
        while (Game::GameDataManager::gameProcess() == Game::GameProcess::Gameing) {
            // A popup over the game (the start envelope) is put away as a player would before playing on.
            auto* popups = TarnFramework::PopupManager::Instance();
            if (popups->IsShowing()) {
                popups->HideAllDialog();
                Frames(kFramesBetweenMoves);
            }
            // A drop the board keeps refusing ends the game instead of looping for ever.
            if (stalled >= 3) break;
            const app::Autoplay::Move move = app::Autoplay::Choose(Field());
            Game::BlockGroup* piece =
                move.slot >= 0 ? app::BoardDriver::PieceIn(Field(), move.slot) : nullptr;
            if (!piece || piece->cubes.empty()) break;
            const auto* first = piece->cubes.front();
            const int top = move.square / 8 - first->Delta.row, left = move.square % 8 - first->Delta.col;
            for (Game::Block* b : piece->cubes)
                b->ParentSquare = Sq((top + b->Delta.row) * 8 + left + b->Delta.col);
            const int stepBefore = Save().step;
            piece->OnTheMouseUp();
            Frames(kFramesBetweenMoves);
            if (Save().step > stepBefore) {
                ++moves;
                stalled = 0;
            } else {
                ++stalled;
            }
        }
        return moves;
    }

    // As the end screen's restart does it.
    void Restart() {
        if (Game::GameDataManager::inst) Game::GameDataManager::inst->StopAllCoroutines();
        TarnFramework::PopupManager::Instance()->HideAllDialog();
        Game::GameManager::inst->Restart();
        Frames(kFramesBetweenMoves);
    }

    static std::size_t Subtree(const engine::Transform* t) {
        std::size_t n = 1;
        for (const engine::Transform* c = t->firstChild(); c; c = c->nextSibling()) n += Subtree(c);
        return n;
    }

    // What is alive once play has settled and the pools' sweep has let go of every idle copy. The tray's
    // pieces are left out: each game deals other shapes.
    Counts Settled() {
        Wait(TarnFramework::PoolManager::kIdleLimit + 2 * TarnFramework::PoolManager::kSweepInterval);
        engine::Engine& e = app_->engine();
        std::size_t tray = 0;
        for (const auto& piece : Field().CubeGroups())
            if (piece) tray += Subtree(piece->transform());
        auto* silent = dynamic_cast<engine::SilentBackend*>(&e.audio());
        return {e.objectCount() - tray,
                engine::TweenManager::Current().activeCount(),
                e.runningRoutineCount(),
                TarnFramework::PoolManager::Instance()->TotalIdleCount(),
                silent ? silent->Plays().size() : 0,
                e.screenLayers().size()};
    }
};

}  // namespace

TEST_F(SoakTest, ThirtyGamesLeaveWhatTenLeft) {
    Start();
    constexpr int kEarly = 10, kLate = 30;
    Counts early{};
    int64_t moves = 0;
    for (int game = 1; game <= kLate; ++game) {
        moves += PlayOneGame();
        Restart();
        if (game == kEarly) early = Settled();
        if (game == kLate) {
            EXPECT_EQ(Settled(), early) << "after game " << kEarly << ": " << early;
        }
    }
    EXPECT_GT(moves, kLate * 20) << "the games were played";
}
