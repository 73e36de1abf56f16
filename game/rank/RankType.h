#pragma once
#include <cstdint>

namespace Game {

// The three server leaderboards.
enum class RankType : int32_t { WEEKLY = 0, BEST_SCORE = 1, WITH_DRAW = 2 };

// How the player's weekly rank moved since it was last acknowledged.
enum class RankStatus : int32_t { NONE = 0, UP = 1, DOWN = 2 };

}  // namespace Game
