/*
 * Runs the older envelope popup from press to payout. The press draws an amount and starts the
 * video, the watched callback credits that amount and closes the popup, and OnClose starts the
 * cooldown of a paid online envelope. The opening number travels with the video, so a reward for
 * an earlier opening is refused. isGet carries the fact of payment to OnClose and must be set
 * before Close.
 */
#include "game/rewards/RedEnvelopeBorder.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "framework/time/TimeManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/EnvelopeVideo.h"
#include "game/rewards/RedCredit.h"
#include "game/rewards/RedEnvelopeConfigService.h"

namespace Game {

void RedEnvelopeBorder::OnEnableProc() {
    // Opens the claim; without this call CanPay stays false and nothing could be paid.
    EnvelopePopup::OnEnableProc();
    if (btnClose) btnClose->SetActive(false);
    const engine::Ref<engine::GameObject> close = btnClose;
    TarnFramework::Utils::DelayInvoke(this, kCloseDelay, [close] {
        if (close) close->SetActive(true);
    });
}

void RedEnvelopeBorder::Init(bool isStart) {
    // The flag is static, so one left over from an earlier popup would start a cooldown without a
    // payment.
    isGet = false;
    IsStart = isStart;
    if (txtTitle) txtTitle->text = isStart ? "开局红包" : "在线红包";
}

void RedEnvelopeBorder::GetRedEnvelope() {
    if (!_claim.CanPay()) return;
    _cashCount = RedEnvelopeConfigService::Instance()->GetRedValue();
    ShowEnvelopeVideo(this, IsStart ? kStartVideo : kOnlineVideo, &RedEnvelopeBorder::OnVideoWatched,
                      _claim.opening());
}

void RedEnvelopeBorder::OnVideoWatched(uint32_t opening) {
    if (!_claim.CanPay(opening)) {
        TarnFramework::Debugger::Log("RedEnvelopeBorder: video reward after the offer ended; nothing paid");
        return;
    }
    // Marked before the credit, so a repeated callback for this opening pays nothing.
    _claim.MarkPaid();
    TarnFramework::AudioManager::Instance()->PlaySound("kGetRed");
    isGet = true;
    RedCredit credit;
    credit.amount = _cashCount;
    credit.afterVideo = true;
    // Only the count: this popup starts the cooldown when it closes, on the service clock.
    credit.claim = IsStart ? RedCredit::Claim::None : RedCredit::Claim::OnlineCount;
    credit.report = RedCredit::Report::Yuan;
    credit.reportBalance = true;
    credit.deferUpload = true;
    credit.effectParent = transform()->parent();
    credit.Pay();
    Close();
}

void RedEnvelopeBorder::OnClose() {
    if (!isGet || IsStart) return;
    const int cooldown = RedEnvelopeConfigService::Instance()->config.redPacCoolDown;
    UserGameDataManager* users = UserGameDataManager::Instance();
    // Pay has already saved the record by now, so the new end time needs its own save.
    users->data.onlineRedPackTimeEnd = TarnFramework::TimeManager::Now().AddSeconds(cooldown);
    users->Save();
}

}  // namespace Game
