#pragma once
#include <cstdint>
#include <string>

#include "app/automation/BoardDriver.h"

namespace app {

struct AutoplayResult {
    int games = 0;
    int64_t moves = 0;  // pieces put down
    double meanScore = 0;
    int bestScore = 0;
    double movesPerSecond = 0;  // wall clock
    std::string Summary() const;
};

// A bot that plays whole games through the real input path: it picks the placement that clears most and
// leaves the board tidiest, declines revivals, and restarts at each game over.
class Autoplay {
  public:
    explicit Autoplay(Automation& run) : run_(run), driver_(run) {}
    AutoplayResult Play(int games);

    struct Move {
        int slot = -1;
        int square = -1;  // where the piece's first block goes
        double value = 0;
    };
    // The best move on the current board, or slot -1 when nothing fits.
    static Move Choose(const Game::GameField& field);

  private:
    // Presses a UI object by name through the real input path; false when there is none.
    bool Press(const std::string& objectName);
    Automation& run_;
    BoardDriver driver_;
};

}  // namespace app
