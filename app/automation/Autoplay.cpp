#include "app/automation/Autoplay.h"

#include <bit>
#include <chrono>
#include <cstdio>

#include "app/host/HostSetup.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"

namespace app {
namespace {
using Bits = uint64_t;
constexpr Bits kRow = 0xFFull;
constexpr Bits kCol = 0x0101010101010101ull;

Bits Clear(Bits b, int& lines) {
    Bits full = 0;
    lines = 0;
    for (int r = 0; r < 8; ++r)
        if (((b >> (r * 8)) & kRow) == kRow) {
            full |= kRow << (r * 8);
            ++lines;
        }
    for (int c = 0; c < 8; ++c)
        if (((b >> c) & kCol) == kCol) {
            full |= kCol << c;
            ++lines;
        }
    return b & ~full;
}

// Empty cells boxed in on all four sides are hard to fill; so are ragged edges between full and empty.
double Tidiness(Bits b) {
    int holes = 0, edges = 0;
    for (int i = 0; i < 64; ++i) {
        const bool full = b >> i & 1;
        const int r = i / 8, c = i % 8;
        auto at = [&](int rr, int cc) {
            return rr < 0 || rr > 7 || cc < 0 || cc > 7 || (b >> (rr * 8 + cc) & 1);
        };
        if (!full && at(r - 1, c) && at(r + 1, c) && at(r, c - 1) && at(r, c + 1)) ++holes;
        if (c < 7 && full != at(r, c + 1)) ++edges;
        if (r < 7 && full != at(r + 1, c)) ++edges;
    }
    return -3.0 * holes - 0.3 * edges - 0.1 * std::popcount(b);
}
}  // namespace

Autoplay::Move Autoplay::Choose(const Game::GameField& field) {
    Bits board = 0;
    const auto& squares = field.GetSquares();
    for (std::size_t i = 0; i < squares.size() && i < 64; ++i)
        if (squares[i]->block && !squares[i]->block->isPreCrush) board |= Bits{1} << i;
    Move best;
    for (std::size_t slot = 0; slot < field.touchFields.size(); ++slot) {
        Game::BlockGroup* piece = nullptr;
        for (Game::BlockGroup* g : field.GetCubeGroup())
            if (g->transform()->parent() == field.touchFields[slot]) piece = g;
        if (!piece || piece->cubes.empty()) continue;
        const auto& d = piece->Data;
        for (int i = 0; i + d.row <= 8; ++i)
            for (int j = 0; j + d.column <= 8; ++j) {
                Bits mask = 0;
                for (Game::Block* b : piece->cubes)
                    mask |= Bits{1} << ((i + b->Delta.row) * 8 + j + b->Delta.col);
                if (mask & board) continue;
                int lines = 0;
                const Bits after = Clear(board | mask, lines);
                const double value =
                    lines * 12.0 + Tidiness(after) + static_cast<double>(piece->cubes.size()) * 0.2;
                if (best.slot < 0 || value > best.value) {
                    const Game::Block* first = piece->cubes.front();
                    best = {static_cast<int>(slot), (i + first->Delta.row) * 8 + j + first->Delta.col, value};
                }
            }
    }
    return best;
}

bool Autoplay::Press(const std::string& objectName) {
    return !driver_.Tap(objectName);
}

AutoplayResult Autoplay::Play(int games) {
    using Game::GameProcess;
    AutoplayResult result;
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t scoreSum = 0;
    int64_t idleFrames = 0;
    int failures = 0;
    while (result.games < games && !run_.quit()) {
        Game::GameDataManager* game = Game::GameDataManager::inst.get();
        if (!Game::GameField::inst || !Game::GameManager::inst || !game) {
            // From the menu, start a game as its start button does; otherwise the game scene is loading.
            if (run_.engine().activeScene().buildIndex == 0) run_.engine().LoadScene(1);
            run_.StepFrames(1);
            if (++idleFrames > 10000) break;
            continue;
        }
        if (HostBlocksInput()) {
            // An advert or a host dialog is over the screen: a player waits for it to close.
            run_.StepSeconds(0.25);
            if (++idleFrames > 10000) break;
            continue;
        }
        switch (Game::GameDataManager::gameProcess()) {
            case GameProcess::Revival:
                // Decline on the revival screen once it is up, or as its close button would.
                run_.StepSeconds(2.0);
                if (!Press("btnClose") && Game::GameDataManager::gameProcess() == GameProcess::Revival) {
                    Game::GameDataManager::SetGameProcess(GameProcess::Gameing);
                    game->CheckOver(false, true);
                }
                break;
            case GameProcess::Over: {
                const int score = Game::GameSaveDataManager::Instance()->data.curScore;
                run_.StepSeconds(2.0);  // the end screen opens
                ++result.games;
                scoreSum += score;
                result.bestScore = std::max(result.bestScore, score);
                if (result.games < games && !Press("btnRestart") && Game::GameManager::inst)
                    Game::GameManager::inst->Restart();
                run_.StepSeconds(0.5);  // the end screen closes
                break;
            }
            default: {
                const Move move = Choose(*Game::GameField::inst);
                if (move.slot < 0) {
                    game->CheckOver(false, true);  // jammed without a game-over check: give up
                    break;
                }
                const int stepBefore = Game::GameSaveDataManager::Instance()->data.step;
                driver_.Drag(move.slot, move.square);
                ++result.moves;
                // A drag that never lands would repeat for ever; give the game up instead.
                failures = Game::GameSaveDataManager::Instance()->data.step > stepBefore ? 0 : failures + 1;
                if (failures >= 3) game->CheckOver(false, true);
                break;
            }
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result.meanScore = result.games ? static_cast<double>(scoreSum) / result.games : 0;
    result.movesPerSecond = wall > 0 ? static_cast<double>(result.moves) / wall : 0;
    return result;
}

std::string AutoplayResult::Summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "autoplay: %d games, %lld moves, mean score %.1f, best score %d, %.0f moves/s", games,
                  static_cast<long long>(moves), meanScore, bestScore, movesPerSecond);
    return line;
}

}  // namespace app
