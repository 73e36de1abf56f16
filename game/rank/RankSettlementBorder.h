#pragma once
#include <array>
#include <optional>

#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/popups/PopupBase.h"
#include "server/QnDataRecords.h"

namespace Game {

// Popup at game start after a week was settled: the player's rank in that week, its prize (which flies to
// the leaderboard button on confirming) or a word of encouragement.
class RankSettlementBorder : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::UiImage> icon;
    std::array<engine::SpriteRef, 3> iconSprites;  // ranks 1 to 3
    engine::Ref<engine::Text> rankLabel;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::Text> rewardLabel;
    engine::Ref<engine::GameObject> noRewardLabel;
    // First place; another rank with a prize; no prize.
    std::array<engine::Ref<engine::GameObject>, 3> encourageLabels;
    std::optional<Quillnet::QnRankWithdrawConfig> _config;

    void Init();
    void OnConfirm();

  protected:
    // At a cold start the popup opens before the prize bands have arrived; it reads them again when they do.
    void OnEnableProc() override;
    void OnDisableProc() override;
};

}  // namespace Game
