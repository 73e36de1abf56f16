#pragma once
#include <string>

#include "game/rank/RankType.h"

namespace Game {

// The server's leaderboard names ("rankName").
inline constexpr const char* kWeeklyRankName = "weeklyBestScore";
inline constexpr const char* kBestScoreRankName = "bestScore";
inline constexpr const char* kWithdrawRankName = "totalPay";

// The leaderboard of a tab; any value that is not one of the other two is the weekly board.
inline std::string GetRankName(RankType type) {
    switch (type) {
        case RankType::WITH_DRAW:
            return kWithdrawRankName;
        case RankType::BEST_SCORE:
            return kBestScoreRankName;
        default:
            return kWeeklyRankName;
    }
}

}  // namespace Game
