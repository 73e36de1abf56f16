#include "app/automation/Autoplay.h"

#include <bit>
#include <chrono>
#include <cstdio>

#include "app/host/HostSetup.h"
#include "engine/core/Log.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Block.h"
#include "game/board/BoardModel.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"

namespace app {
namespace {
using Game::BoardBits;
using Game::colMax;
using Game::rowMax;

// Weights of the bot's judgement of a board after a move.
constexpr double kLineValue = 12.0;
constexpr double kBlockValue = 0.2;
constexpr double kHolePenalty = 3.0;
constexpr double kEdgePenalty = 0.3;
constexpr double kFilledPenalty = 0.1;
// Drags in a row that may fail to land before the bot gives the game up.
constexpr int kDragAttempts = 3;

// Empty cells boxed in on all four sides are hard to fill; so are ragged edges between full and empty.
double Tidiness(BoardBits b) {
    auto full = [&](int r, int c) {
        return r < 0 || r >= rowMax || c < 0 || c >= colMax || (b >> (r * colMax + c) & 1);
    };
    int holes = 0, edges = 0;
    for (int r = 0; r < rowMax; ++r)
        for (int c = 0; c < colMax; ++c) {
            const bool here = full(r, c);
            if (!here && full(r - 1, c) && full(r + 1, c) && full(r, c - 1) && full(r, c + 1)) ++holes;
            if (c + 1 < colMax && here != full(r, c + 1)) ++edges;
            if (r + 1 < rowMax && here != full(r + 1, c)) ++edges;
        }
    return -kHolePenalty * holes - kEdgePenalty * edges - kFilledPenalty * std::popcount(b);
}

// The squares that take a piece: all but those the lesson closes around its gap.
BoardBits OpenSquares(const Game::GameField& field) {
    BoardBits open = 0;
    const auto& squares = field.GetSquares();
    for (std::size_t i = 0; i < squares.size(); ++i)
        if (squares[i]->isCanPut) open |= BoardBits{1} << i;
    return open;
}

// During the lesson only the piece its guide points at can be taken; -1 outside it.
int LessonSlot() {
    Game::CourseManager* course = Game::CourseManager::Instance();
    if (!course || course->IsCoursePass(Game::CourseType::FirstPut)) return -1;
    return Game::UserGameDataManager::Instance()->data.tutorialStep + 1;
}
}  // namespace

Autoplay::Move Autoplay::Choose(const Game::GameField& field) {
    // Marked blocks are on their way out: the rules count them as free, and so does the bot.
    Game::BoardModel board = field.Model();
    board.RemoveMarked();
    const BoardBits free = board.FreeForFit() & OpenSquares(field);
    const int lessonSlot = LessonSlot();
    Move best;
    for (std::size_t slot = 0; slot < field.touchFields.size(); ++slot) {
        if (lessonSlot >= 0 && static_cast<int>(slot) != lessonSlot) continue;
        const Game::BlockGroup* piece = BoardDriver::PieceIn(field, static_cast<int>(slot));
        if (!piece || piece->cubes.empty()) continue;
        const Game::ShapeMask& shape = piece->Shape();
        const Game::Block* first = piece->cubes.front();
        for (BoardBits places = Game::BoardModel::PlacesOn(free, shape); places; places &= places - 1) {
            const int topLeft = std::countr_zero(places);
            Game::BoardModel after = board;
            after.PlaceShape(shape, topLeft, first->originColorType);
            const Game::FullLines lines = after.FindFullLines();
            after.Mark(lines);
            after.RemoveMarked();
            const double value =
                lines.count() * kLineValue + Tidiness(after.occupied()) + shape.blockCount() * kBlockValue;
            if (best.slot < 0 || value > best.value)
                best = {static_cast<int>(slot), topLeft + first->Delta.row * colMax + first->Delta.col,
                        value};
        }
    }
    return best;
}

bool Autoplay::Press(const std::string& objectName) {
    return !driver_.Tap(objectName);
}

bool Autoplay::StepUntil(const std::function<bool()>& done, double seconds) {
    // Real time: an advert stops the game's time while it shows.
    const double until = engine::Time::unscaledTime() + seconds;
    while (!done()) {
        if (engine::Time::unscaledTime() >= until || run_.quit()) return false;
        run_.StepFrames(1);
    }
    return true;
}

namespace {
bool PopupOpen(const char* name) {
    auto* popups = TarnFramework::PopupManager::Instance();
    if (!popups) return false;
    for (const std::string& n : popups->ActivePopupNames())
        if (n == name) return true;
    return false;
}
bool ActiveObject(const char* name) {
    return engine::GameObject::Find(name) != nullptr;
}
// Longest waits for the end screens: their opening delay and animations with room to spare.
constexpr double kScreenWait = 5;
// A rewarded video or an interstitial, with its loading and closing.
constexpr double kHostWait = 90;
constexpr double kCloseWait = 3;
constexpr double kRestartWait = 6;
}  // namespace

void Autoplay::WaitOutHost() {
    StepUntil([] { return !HostBlocksInput(); }, kHostWait);
}

bool Autoplay::AnswerRevival() {
    using Game::GameProcess;
    if (!StepUntil([] { return PopupOpen("RevivalBorderUI"); }, kScreenWait)) return false;
    if (choices_.Range(0, 2) == 1 && Press("btnRevival")) {
        // The video plays over the screen; watched to the end, it closes the screen and the game goes on.
        // One not watched leaves the offer open.
        run_.StepFrames(1);
        WaitOutHost();
        if (StepUntil([] { return !PopupOpen("RevivalBorderUI"); }, kCloseWait) &&
            Game::GameDataManager::gameProcess() == GameProcess::Gameing) {
            StepUntil([] { return !TarnFramework::PopupManager::Instance()->IsShowing(); }, kCloseWait);
            return true;
        }
    }
    // Giving up: the close control shows after a moment.
    if (PopupOpen("RevivalBorderUI")) {
        StepUntil([] { return ActiveObject("btnClose"); }, kCloseWait);
        WaitOutHost();
        Press("btnClose");
    }
    StepUntil([] { return !PopupOpen("RevivalBorderUI"); }, kCloseWait);
    return false;
}

bool Autoplay::RestartFromGameOver() {
    if (!StepUntil([] { return PopupOpen("PassBorderUI") && ActiveObject("btnRestart"); }, kRestartWait))
        return false;
    // The screen's interstitial may come up with the button.
    run_.StepFrames(1);
    WaitOutHost();
    Press("btnRestart");
    return StepUntil([] { return !PopupOpen("PassBorderUI"); }, kCloseWait);
}

AutoplayResult Autoplay::Play(int games, std::optional<double> maxSeconds) {
    using Game::GameProcess;
    AutoplayResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    // Unscaled: game time stands still while an advert shows.
    const double until = maxSeconds ? engine::Time::unscaledTime() + *maxSeconds : 0;
    int64_t scoreSum = 0;
    int64_t idleFrames = 0;
    int failures = 0;
    while (result.games < games && !run_.quit()) {
        if (maxSeconds && engine::Time::unscaledTime() >= until) {
            char line[128];
            std::snprintf(line, sizeof line, "autoplay: time is up after %g s, %d of %d games played",
                          *maxSeconds, result.games, games);
            engine::LogLine(line);
            break;
        }
        Game::GameDataManager* game = Game::GameDataManager::inst.get();
        // Until the game scene's first frame has started its game, the board has no squares and no tray.
        if (!Game::GameField::inst || !Game::GameField::inst->isInit || !Game::GameManager::inst || !game) {
            // From the menu, start a game as its start button does; otherwise the game scene is loading.
            if (run_.engine().activeScene().buildIndex == 0) run_.engine().LoadScene(1);
            run_.StepFrames(1);
            if (++idleFrames > 10000) break;
            continue;
        }
        if (HostBlocksInput()) {
            // An advert or a host dialog is over the screen: a player waits for it to close.
            WaitOutHost();
            continue;
        }
        switch (Game::GameDataManager::gameProcess()) {
            case GameProcess::Revival:
                if (AnswerRevival())
                    ++result.revivals;
                else
                    ++result.declined;
                break;
            case GameProcess::Over: {
                const int score = Game::GameSaveDataManager::Instance()->data.curScore;
                ++result.games;
                scoreSum += score;
                result.bestScore = std::max(result.bestScore, score);
                const bool last = result.games >= games;
                // The last game's screen stays up, as a player would leave it.
                if (last) {
                    StepUntil([] { return PopupOpen("PassBorderUI"); }, kScreenWait);
                } else if (!RestartFromGameOver()) {
                    engine::LogLine("autoplay: the game-over screen offered no restart; stopping");
                    return Finish(result, scoreSum, wallStart);
                }
                break;
            }
            default: {
                // A popup over the game (an envelope, a notice): close it as a player would. The new-user
                // envelope has no close: its plain claim puts it away.
                if (TarnFramework::PopupManager::Instance()->IsShowing()) {
                    if (!Press("btnClose") && !Press("btnNormal")) run_.StepSeconds(0.25);
                    if (++idleFrames > 10000) {
                        engine::LogLine("autoplay: a popup over the game would not close; stopping");
                        return Finish(result, scoreSum, wallStart);
                    }
                    continue;
                }
                const Move move = Choose(*Game::GameField::inst);
                if (move.slot < 0) {
                    // Nothing fits but no end came (the fit test saw a piece the bot cannot place).
                    if (!StepUntil(
                            [] { return Game::GameDataManager::gameProcess() != GameProcess::Gameing; }, 1.0))
                        game->CheckOver(false, true);
                    break;
                }
                const int stepBefore = Game::GameSaveDataManager::Instance()->data.step;
                driver_.Drag(move.slot, move.square);
                const bool landed = Game::GameSaveDataManager::Instance()->data.step > stepBefore;
                if (landed) ++result.moves;
                // A drag that never lands would repeat for ever; give the game up instead.
                failures = landed ? 0 : failures + 1;
                if (failures >= kDragAttempts) game->CheckOver(false, true);
                break;
            }
        }
    }
    return Finish(result, scoreSum, wallStart);
}

AutoplayResult Autoplay::Finish(AutoplayResult result, int64_t scoreSum,
                                std::chrono::steady_clock::time_point wallStart) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.meanScore = result.games ? static_cast<double>(scoreSum) / result.games : 0;
    result.movesPerSecond = wall > 0 ? static_cast<double>(result.moves) / wall : 0;
    return result;
}

std::string AutoplayResult::Summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: %d games, %lld moves, %d revivals (%d declined), mean score %.1f, best score %d",
                  games, static_cast<long long>(moves), revivals, declined, meanScore, bestScore);
    return line;
}

std::string AutoplayResult::Speed() const {
    char line[64];
    std::snprintf(line, sizeof line, "autoplay speed: %.0f moves/s", movesPerSecond);
    return line;
}

}  // namespace app
