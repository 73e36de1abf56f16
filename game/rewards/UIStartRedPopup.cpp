/*
 * Offers the start envelope, with a decline control that appears after a delay, and pays it once
 * the video has been watched. The opening number handed to the video comes back to OnVideoWatched,
 * which pays only if the claim still accepts it. Declining just closes the popup and records
 * nothing.
 */
#include "game/rewards/UIStartRedPopup.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "game/data/GameConfigManager.h"
#include "game/rewards/EnvelopeVideo.h"
#include "game/rewards/RedCredit.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/RedText.h"

namespace Game {

void UIStartRedPopup::Init() {
    const auto headline =
        RedManager::Headline(GameConfigManager::Instance()->data.redConfig.startRedAmountConfigs);
    if (amountMaxLabel) amountMaxLabel->text = headline ? RedText::Amount(*headline) : "现金红包";
    if (closeLabel) closeLabel->SetActive(false);
    // The delayed call holds its own Ref to the control and tests it, so it needs nothing from the
    // popup and does nothing if the control is gone by then.
    const engine::Ref<engine::GameObject> decline = closeLabel;
    TarnFramework::Utils::DelayInvoke(this, kCloseDelay, [decline] {
        if (decline) decline->SetActive(true);
    });
}

void UIStartRedPopup::OnClickGetBtn() {
    if (!_claim.CanPay()) return;
    ShowEnvelopeVideo(this, kVideo, &UIStartRedPopup::OnVideoWatched, _claim.opening());
}

void UIStartRedPopup::OnClickClose() {
    Close();
}

void UIStartRedPopup::OnVideoWatched(uint32_t opening) {
    if (!_claim.CanPay(opening)) {
        TarnFramework::Debugger::Log("UIStartRedPopup: video reward after the offer ended; nothing paid");
        return;
    }
    // The claim is used up before the draw and the payment, so a further reward for the same
    // opening finds it marked.
    _claim.MarkPaid();
    TarnFramework::AudioManager::Instance()->PlaySound("kGetRed");
    RedCredit credit;
    credit.afterVideo = true;
    credit.claim = RedCredit::Claim::Start;
    // The amount is drawn only now, after the video; the label showed no more than the table's
    // maximum.
    credit.amount = RedManager::Instance()->GetStartRedAmount();
    credit.report = RedCredit::Report::Yuan;
    credit.reportBalance = true;
    credit.effectParent = transform()->parent();
    credit.Pay();
    Close();
}

}  // namespace Game
