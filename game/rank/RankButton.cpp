/*
 * Keeps the leaderboard button's marks up to date and opens the board. OnUpdate derives the
 * notice, the up or down mark and the finger afresh from user and rank data, and a click that
 * opened the board runs it once more.
 */
#include "game/rank/RankButton.h"

#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankManager.h"
#include "game/rank/RankPanel.h"
#include "platform/TrackHelper.h"

namespace Game {
namespace {

void Play(TarnFramework::UiSkeletalAutoPlay* mark, bool shown, const char* animation) {
    if (!mark) return;
    mark->gameObject()->SetActive(shown);
    if (shown) mark->SetAnimation(animation);
}

}  // namespace

void RankButton::OnUpdate() {
    auto* users = UserGameDataManager::Instance();
    RankManager* ranks = RankManager::Instance();
    if (!ranks) return;
    const bool finished = users->IsFinishTutorial();
    const bool prize = RankManager::MyReward() != nullptr;
    // A claimable prize takes precedence over a weekly reset: with both, "reward" plays. Neither
    // shows before the tutorial is finished.
    Play(redTip.get(), finished && (users->data.isResetWeeklyRank || prize), prize ? "reward" : "refresh");
    const RankStatus status = ranks->GetMyRankStatus();
    // Unlike the notice and the finger, this mark does not wait for the tutorial.
    Play(upDown.get(), status != RankStatus::NONE, status == RankStatus::UP ? "up" : "down");
    if (finger) finger->SetActive(finished && !users->data.isOpenRank);
}

bool RankButton::OpenLeaderboard() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    if (!UserGameDataManager::Instance()->IsFinishTutorial()) {
        TarnFramework::GameTips::PopTips("请先完成引导！");
        return false;
    }
    // A popup that could not be shown also gives false, so OnClick tracks just the boards that
    // opened.
    return TarnFramework::PopupManager::Instance()->Show<RankPanel>() != nullptr;
}

void RankButton::OnClick() {
    if (!OpenLeaderboard()) return;
    TrackHelper::Track("rank_trigger");
    OnUpdate();  // the notice and the finger go as soon as the board opens
}

}  // namespace Game
