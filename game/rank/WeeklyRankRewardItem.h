#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "server/QnDataRecords.h"

namespace Game {

// One prize band of the weekly leaderboard: its icon, its ranks and its prize.
class WeeklyRankRewardItem : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> iconRoot;  // one child per band position
    engine::Ref<engine::Text> rankLabel;
    engine::Ref<engine::Text> rewardLabel;

    void Init(int index, const Quillnet::QnRankWithdrawConfig& band);
};

}  // namespace Game
