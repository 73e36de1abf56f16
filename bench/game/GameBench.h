#pragma once
// Helpers shared by the game benchmarks: a game scene started on a fresh data directory, the bot's next
// drop made ready as a finger would leave it, a restart as the end screen's button does it, and the
// counts that must stay flat however long the game runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/App.h"

namespace Game {
class BlockGroup;
class GameField;
}  // namespace Game

namespace bench {

// A headless game scene on a fresh data directory, three frames in. The player is a veteran whose best
// score is far away, so ordinary moves do not write the player record. Null when it cannot start.
std::unique_ptr<app::App> StartGame(const std::string& dirName, uint64_t seed = 11, int frameMs = 0);

// The bot's choice with every block already over its square, as a drag leaves it before the release.
// False when nothing fits.
bool NextDrop(Game::GameField& field, Game::BlockGroup*& piece);

// Starts the next game as the end screen's restart does: no pending end screen, no popup refusing moves.
void RestartGame(app::App& app);

// What must not grow with the number of moves or games.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t tweens = 0;
    std::size_t routines = 0;
    std::size_t pooledIdle = 0;  // idle copies over every pool
    std::size_t recordedPlays = 0;
    std::size_t screenLayers = 0;
};
LiveCounts CountLive(app::App& app);
// The same once play has settled: the game waits until the pools' sweep has let go of every idle copy, and
// the tray's pieces (other shapes in each game) are left out of the objects.
LiveCounts CountSettled(app::App& app);

// Median of the samples (they are reordered).
double Median(std::vector<double>& samples);
double Percentile(std::vector<double>& samples, double p);

}  // namespace bench
