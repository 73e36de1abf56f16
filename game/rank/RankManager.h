#pragma once
#include "framework/core/SceneSingleton.h"

namespace Game {

// The server leaderboards and the player's weekly rank.
class RankManager : public TarnFramework::SceneSingleton<RankManager> {
  public:
    static inline bool UpdateLeaderboardNow = false;
    void UpdateMyRank() { ++myRankRequests; }
    int myRankRequests = 0;
};

}  // namespace Game
