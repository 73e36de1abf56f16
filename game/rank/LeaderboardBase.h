#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ListView.h"
#include "game/rank/RankType.h"
#include "server/QnDataRecords.h"

namespace Game {

class MyRankInfo;

// One leaderboard tab: the top 50 of its board in a recycling list, and the player's own entry in the strip
// below. A fetched page is kept for a minute of game time, so switching tabs back and forth costs nothing;
// a new weekly best fetches at once.
class LeaderboardBase : public engine::Component {
  public:
    static constexpr double kCacheSeconds = 60;

    RankType type = RankType::WEEKLY;
    engine::Ref<engine::ListView> scrollView;
    engine::Ref<MyRankInfo> myRankInfo;
    Quillnet::QnRankData myData;
    std::vector<Quillnet::QnRankData> otherDatas;
    // Game time of the last fetch; none before the first.
    std::optional<double> _time;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnGetRankData(bool onlyMe);
};

// The tabs differ only in the board they show (set by the screen's data).
class WeeklyLeaderboard : public LeaderboardBase {};
class ScoreLeaderboard : public LeaderboardBase {};
class WithdrawLeaderboard : public LeaderboardBase {};

}  // namespace Game
