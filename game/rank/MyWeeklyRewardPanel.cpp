/*
 * Switches the panel between two states, decided by whether RankManager::MyReward returns a prize.
 * UpdateReward sets the state when the panel is enabled and on each prize reply; without a prize
 * it requests the own weekly entry, and OnGetRankData fills the labels when that arrives. OnUpdate
 * runs the countdown and asks for the prize again once its deadline has passed. A claim goes from
 * OnGetClick through the server to OnRankWithdrawSuccess, which books the sum locally and asks for
 * the prize anew, leading back to UpdateReward.
 */
#include "game/rank/MyWeeklyRewardPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/DateParsing.h"
#include "framework/time/TimeManager.h"
#include "framework/ui/GameTips.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/RankManager.h"
#include "game/rank/RankTexts.h"
#include "game/rewards/RedPacketRecord.h"
#include "platform/TrackHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {
namespace {

using TarnFramework::TimeManager;

// Truncated toward zero; beyond the 32-bit range it saturates.
int WholeSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    // Clamped before the cast, because converting a double outside the int range is undefined. So
    // 90.9 gives 90, and -0.4 gives 0.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(seconds), lo, hi));
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

int MyWeeklyRewardPanel::SecondsToWeekEnd() {
    const engine::DateTime now = TimeManager::Now();
    // Date() drops the time of day, so one day after Sunday is Monday 00:00. At 23:00 on a
    // Saturday the result is 25 hours, or 90000 seconds.
    const engine::DateTime nextMonday = TimeManager::GetSundayDate(now).Date().AddDays(1);
    return WholeSeconds(now.SecondsUntil(nextMonday));
}

void MyWeeklyRewardPanel::OnEnable() {
    TarnFramework::UpdatableBehaviour::OnEnable();
    Quillnet::QnHttpResponseEvent::onBindWechatSuccess.Add(this, &MyWeeklyRewardPanel::OnBindWechatSuccess);
    Quillnet::QnDataManager::onGetMyRankReward.Add(this, &MyWeeklyRewardPanel::UpdateReward);
    Quillnet::QnDataManager::onGetRankData.Add(this, &MyWeeklyRewardPanel::OnGetRankData);
    Quillnet::QnHttpResponseEvent::onRankWithdrawSuccess.Add(this,
                                                             &MyWeeklyRewardPanel::OnRankWithdrawSuccess);
    // Runs after the handlers are attached, so that the reply to its request finds them.
    UpdateReward();
}

void MyWeeklyRewardPanel::OnDisable() {
    TarnFramework::UpdatableBehaviour::OnDisable();
    Quillnet::QnHttpResponseEvent::onBindWechatSuccess.Remove(this,
                                                              &MyWeeklyRewardPanel::OnBindWechatSuccess);
    Quillnet::QnDataManager::onGetMyRankReward.Remove(this, &MyWeeklyRewardPanel::UpdateReward);
    Quillnet::QnDataManager::onGetRankData.Remove(this, &MyWeeklyRewardPanel::OnGetRankData);
    Quillnet::QnHttpResponseEvent::onRankWithdrawSuccess.Remove(this,
                                                                &MyWeeklyRewardPanel::OnRankWithdrawSuccess);
}

void MyWeeklyRewardPanel::OnUpdate() {
    int seconds = 0;
    if (const auto* prize = RankManager::MyReward()) {
        // A prize counts down in its own label, so the week's countdown is blanked.
        SetText(timeLabel, "--");
        const auto validUntil = TarnFramework::ParseDateText(
            prize->validDate, engine::Engine::Current().DeviceUtcOffsetSeconds());
        // A date that does not read counts as due now: nothing to count down, nothing to ask again.
        seconds = validUntil ? WholeSeconds(TimeManager::Now().SecondsUntil(*validUntil)) : 0;
        SetText(rewardTimeLabel, TimeManager::ConvertSecondsToDHM(seconds, kCountdownUnits));
    } else {
        seconds = SecondsToWeekEnd();
        SetText(timeLabel, TimeManager::ConvertSecondsToDHM(seconds, kCountdownUnits));
    }
    // Because of the truncation this is first true a whole second after the deadline; half a
    // second past it still gives 0. The week countdown aims at the coming Monday, so it is the
    // prize branch that normally gets here.
    if (seconds < 0) Quillnet::QnHttpRequest::RequestMyRankReward();
}

void MyWeeklyRewardPanel::UpdateReward() {
    const auto* prize = RankManager::MyReward();
    if (prize) {
        SetText(rankLabel, PlaceText(prize->rankIndex));
        SetText(rewardLabel, YuanFixed2(prize->reward) + "元");
        UpdateIcon(prize->rankIndex);
    } else {
        // The rank and sum labels stay as they are until OnGetRankData handles the reply to this.
        Quillnet::QnHttpRequest::RequestRankData(kWeeklyRankName, true);
    }
    Show(preWeekRewardTip, prize != nullptr);
    Show(getBtn, prize != nullptr);
    Show(descLabel, prize == nullptr);
}

void MyWeeklyRewardPanel::UpdateIcon(int rank) {
    if (!rankIcons) return;
    const auto* band = RankManager::GetWeeklyRankWithdrawConfig(rank);
    const auto& icons = rankIcons->transform()->children();
    const int last = static_cast<int>(icons.size()) - 1;
    // No band gives child 0, and a degree beyond the last child gives the last one: degree 5 with
    // four children shows child 3. The inner max keeps the upper bound at 0 when there are no
    // children, since std::clamp needs its low bound not to exceed the high one.
    const int shown = std::clamp(band ? band->degree : 0, 0, std::max(last, 0));
    for (int i = 0; i <= last; ++i) icons[static_cast<std::size_t>(i)]->gameObject()->SetActive(i == shown);
}

void MyWeeklyRewardPanel::OnBindWechatSuccess() {
    Quillnet::QnHttpRequest::RequestMyRankReward();
}

void MyWeeklyRewardPanel::OnGetRankData(bool onlyMe) {
    // Full pages are ignored, and while a prize is claimable the labels set by UpdateReward stay.
    if (!onlyMe || RankManager::MyReward()) return;
    const auto& mine = Quillnet::QnDataManager::Instance()->myRankDatas;
    const auto it = mine.find(kWeeklyRankName);
    // -1 stands for a player without an entry on the weekly board.
    const int rank = it == mine.end() ? -1 : it->second.index;
    if (const auto* band = RankManager::GetWeeklyRankWithdrawConfig(rank)) {
        SetText(rankLabel, PlaceText(rank));
        SetText(rewardLabel, YuanFixed2(band->cash) + "元");
    } else {
        SetText(rankLabel, kNotRanked);
        SetText(rewardLabel, "0元");
    }
    UpdateIcon(rank);
}

void MyWeeklyRewardPanel::OnGetClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    const auto* prize = RankManager::MyReward();
    if (!prize) return;
    // A prize equal to the balance still goes through.
    if (Quillnet::QnDataManager::Instance()->data.totalCash < prize->reward) {
        TarnFramework::GameTips::PopTips(kLowBalance);
        return;
    }
    // Nothing is deducted here; the local balance changes in OnRankWithdrawSuccess.
    Quillnet::QnHttpRequest::RequestRankWithdraw(kWeeklyRankName, prize->rankIndex, prize->recordDate);
}

void MyWeeklyRewardPanel::OnRankWithdrawSuccess() {
    // The prize has to be read before it is requested anew below, since the reply may replace it.
    if (const auto* prize = RankManager::MyReward()) {
        if (const auto* band = RankManager::GetWeeklyRankWithdrawConfig(prize->rankIndex))
            TrackHelper::GetCash(band->degree, "rank");
        // The subtraction is done in 64 bits so that it cannot overflow: 500 less 300 leaves 200,
        // and 200 less 300 leaves 0.
        auto& account = Quillnet::QnDataManager::Instance()->data;
        // The balance never goes below zero; the server's next figure replaces it anyway.
        account.totalCash =
            static_cast<int32_t>(std::max<int64_t>(0, int64_t{account.totalCash} - int64_t{prize->reward}));
        Quillnet::QnHttpRequest::RequestUploadData("totalcash", account.totalCash, false);
    }
    Quillnet::QnHttpRequest::RequestMyRankReward();
    if (getCashAnim) {
        getCashAnim->gameObject()->SetActive(true);
        getCashAnim->SetAnimation(0, "animation", false);
    }
}

void MyWeeklyRewardPanel::OnRuleClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    TarnFramework::PopupManager::Instance()->Show<RankExplainBorder>();
    TrackHelper::Track("rank_explain_trigger");
}

void MyWeeklyRewardPanel::OnRecordClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
}

}  // namespace Game
