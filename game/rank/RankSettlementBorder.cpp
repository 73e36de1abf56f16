/*
 * Presents the rank and prize of the week noted in rankHistory and marks it as shown. Init builds
 * the view from that history and the weekly prize bands, and runs again when bands arrive while
 * the popup is enabled, so it switches parts off as well as on. The band it finds stays in _config
 * for OnConfirm.
 */
#include "game/rank/RankSettlementBorder.h"

#include "framework/audio/AudioManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankManager.h"
#include "game/rank/RankTexts.h"
#include "game/screens/UIPublicManager.h"
#include "server/QnDataManager.h"

namespace Game {
namespace {

void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

void RankSettlementBorder::Init() {
    const int32_t r = UserGameDataManager::Instance()->data.rankHistory.index;
    // A medal needs both a rank from 1 to 3 and its sprite; otherwise the number label takes its
    // place.
    const bool medal = r >= 1 && r <= 3 && iconSprites[static_cast<std::size_t>(r - 1)];
    if (icon) {
        Show(icon->gameObject(), medal);
        if (medal) {
            icon->sprite = iconSprites[static_cast<std::size_t>(r - 1)];
            icon->SetNativeSize();
        }
    }
    if (rankLabel) {
        Show(rankLabel->gameObject(), !medal);
        rankLabel->text = r <= 0 ? kUnrankedSettlementText : std::to_string(r);
    }
    const auto* band = RankManager::GetWeeklyRankWithdrawConfig(r);
    // A copy rather than the pointer, so the amount stays usable if the table is replaced before
    // the player confirms.
    _config = band ? std::optional(*band) : std::nullopt;
    Show(noRewardLabel.get(), !band);
    Show(rewardGroup.get(), band != nullptr);
    if (band && rewardLabel) rewardLabel->text = YuanFixed2(band->cash) + "元";
    Show(encourageLabels[0].get(), r == 1);
    // Rank 5 inside a band shows the second label alone; rank 5 without a band shows the third
    // alone.
    Show(encourageLabels[1].get(), r != 1 && band);
    Show(encourageLabels[2].get(), !band);
}

void RankSettlementBorder::OnEnableProc() {
    Quillnet::QnDataManager::onRankWithdrawConfigs.Add(this, &RankSettlementBorder::Init);
}

void RankSettlementBorder::OnDisableProc() {
    Quillnet::QnDataManager::onRankWithdrawConfigs.Remove(this, &RankSettlementBorder::Init);
}

// Without a matching band _config is empty, and the popup closes with no flying prize.
void RankSettlementBorder::OnConfirm() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    auto* users = UserGameDataManager::Instance();
    users->data.rankHistory.isShowSettlement = true;
    users->Save();  // shown once, even if the game is killed before the next save
    Close();
    // The prize flies to the leaderboard button, where it waits to be claimed.
    if (_config)
        if (auto* effects = UIPublicManager::Instance())
            effects->ShowRedPackEffect(transform()->parent(), _config->cash, UIPublicManager::kToRank);
}

}  // namespace Game
