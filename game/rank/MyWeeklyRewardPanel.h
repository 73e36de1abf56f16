#pragma once
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UpdateManager.h"
#include "server/QnDataRecords.h"

namespace Game {

// The weekly leaderboard's prize panel: with a claimable prize of a settled week, its rank, sum, the time
// left to claim it and the claim button; otherwise the player's place this week, the prize it would bring
// and the time to the week's end.
class MyWeeklyRewardPanel : public TarnFramework::UpdatableBehaviour {
  public:
    static constexpr const char* kCountdownUnits = "天|时|分";
    static constexpr const char* kLowBalance = "当前红包余额不足!";
    static constexpr const char* kNotRanked = "未上榜";

    engine::Ref<engine::RectTransform> rankIcons;  // one child per prize degree (0: no band)
    engine::Ref<engine::Text> rankLabel;
    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::Text> rewardLabel;
    engine::Ref<engine::Text> rewardTimeLabel;
    engine::Ref<engine::GameObject> preWeekRewardTip;
    engine::Ref<engine::GameObject> descLabel;
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::SkeletonAnimation> getCashAnim;

    void OnUpdate() override;
    void UpdateReward();
    void UpdateIcon(int rank);
    // The claim button.
    void OnGetClick();
    void OnRuleClick();
    void OnRecordClick();

    // Whole seconds from the service clock's now to the start of next week (Monday 00:00).
    static int SecondsToWeekEnd();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnBindWechatSuccess();
    void OnGetRankData(bool onlyMe);
    void OnRankWithdrawSuccess();
};

}  // namespace Game
