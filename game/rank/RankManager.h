#pragma once
#include <optional>
#include <string>

#include "engine/scene/Routine.h"
#include "framework/core/SceneSingleton.h"
#include "game/rank/RankNames.h"
#include "game/rank/RankType.h"
#include "server/QnDataRecords.h"

namespace Game {

// The server leaderboards as the game sees them: their names, the player's own weekly entry (refreshed
// every minute of real time while logged in), whether that rank moved since the player last looked, the
// weekly prize bands and the claimable prize. It also notes a newly settled week for the settlement popup.
class RankManager : public TarnFramework::SceneSingleton<RankManager> {
  public:
    static constexpr float kMyRankRefreshSeconds = 60;

    // Set at game over when the weekly best rose: the next opened tab fetches again.
    static inline bool UpdateLeaderboardNow = false;

    static std::string GetRankName(RankType type) { return Game::GetRankName(type); }

    // The first claimable prize that is still valid, or null.
    static const Quillnet::QnRankRewardData* MyReward();
    RankStatus GetMyRankStatus() const;
    // Asks for the own weekly entry.
    void UpdateMyRank();
    // The player acknowledges the current weekly rank (the leaderboard closed, the game quits).
    void UpdatePreRank();
    // The weekly prize band that rank `index` falls in, or null.
    static const Quillnet::QnRankWithdrawConfig* GetWeeklyRankWithdrawConfig(int index);

    // The own weekly entry of the last own-rank reply; none before the first.
    const std::optional<Quillnet::QnRankData>& myRank() const { return _myRank; }

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

  private:
    engine::Routine MyRankLoop();
    void OnGetRankData(bool onlyMe);
    void OnGetMyRankReward();

    std::optional<Quillnet::QnRankData> _myRank;
};

}  // namespace Game
