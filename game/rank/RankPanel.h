#pragma once
#include "engine/ui/Toggle.h"
#include "framework/popups/PopupBase.h"
#include "game/rank/LeaderboardBase.h"
#include "game/rank/MyRankInfo.h"

namespace Game {

// Popup: the three leaderboards as tabs (weekly first), with the player's own entry pinned below them. The
// first opening shows the weekly prize rules instead of an advert.
class RankPanel : public TarnFramework::PopupBase {
  public:
    static constexpr const char* kInterstitial = "UI_Rank";

    engine::Ref<WeeklyLeaderboard> weeklyLeaderboard;
    engine::Ref<ScoreLeaderboard> bestLeaderboard;
    engine::Ref<WithdrawLeaderboard> withdrawLeaderboard;
    engine::Ref<MyRankInfo> myRankInfo;
    engine::Ref<engine::Toggle> weeklyToggle;
    engine::Ref<engine::Toggle> scoreToggle;
    engine::Ref<engine::Toggle> cashToggle;

  protected:
    void AwakeProc() override;
    void OnEnableProc() override;
    void OnDisableProc() override;

  private:
    void ShowTabs();
    void OnToggle(bool on);
};

}  // namespace Game
