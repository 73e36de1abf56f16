#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Random.h"

#include "app/automation/BoardDriver.h"

namespace app {

struct AutoplayResult {
    int games = 0;
    int64_t moves = 0;  // pieces put down
    int revivals = 0;   // revival offers taken (the video was watched)
    int declined = 0;   // revival offers given up or left to run out
    double meanScore = 0;
    int bestScore = 0;
    double movesPerSecond = 0;  // wall clock
    // The games as played: the same seed gives the same line on every machine and run.
    std::string Summary() const;
    // How fast this machine played them (wall clock), kept out of the summary.
    std::string Speed() const;
};

// A bot that plays whole games through the real input path: it picks the placement that clears most and
// leaves the board tidiest, revives or gives up on each revival offer by a choice drawn from its seed, and
// restarts from each game-over screen, all by tapping the screens' buttons.
class Autoplay {
  public:
    explicit Autoplay(Automation& run, uint64_t seed = 1)
        : run_(run), driver_(run), choices_(seed ^ kChoiceSalt) {}
    // Plays until `games` have ended, or, with a limit, until that much time has run (a mix that deals
    // only pieces that always fit never ends).
    AutoplayResult Play(int games, std::optional<double> maxSeconds = std::nullopt);

    struct Move {
        int slot = -1;
        int square = -1;  // where the piece's first block goes
        double value = 0;
    };
    // The best move on the current board, or slot -1 when nothing fits.
    static Move Choose(const Game::GameField& field);

  private:
    static constexpr uint64_t kChoiceSalt = 0xB07C401CEull;
    // Presses a UI object by name through the real input path; false when there is none.
    bool Press(const std::string& objectName);
    // Steps frames until `done` holds or `seconds` of game time have passed; whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // Waits while a host view (a video, an advert) covers the screen.
    void WaitOutHost();
    // On the revival screen: revive by the video or give up; true when the game goes on.
    bool AnswerRevival();
    // On the game-over screen: waits for its restart button and presses it.
    bool RestartFromGameOver();
    static AutoplayResult Finish(AutoplayResult result, int64_t scoreSum,
                                 std::chrono::steady_clock::time_point wallStart);
    Automation& run_;
    BoardDriver driver_;
    engine::Random choices_;  // the bot's own stream: its choices never change the game's draws
};

}  // namespace app
