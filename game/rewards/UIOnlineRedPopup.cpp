/*
 * Takes a claim from the button through the rewarded video to the payment. The click passes the
 * claim's current opening along with the video, and OnVideoWatched checks it again, since the
 * offer may have ended while the video ran. Only then is an amount drawn, credited and the popup
 * closed.
 */
#include "game/rewards/UIOnlineRedPopup.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "game/data/GameConfigManager.h"
#include "game/rewards/EnvelopeVideo.h"
#include "game/rewards/RedCredit.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/RedText.h"

namespace Game {

void UIOnlineRedPopup::Init() {
    // An empty table has no headline, and the label then shows a general text instead of an amount
    // of 0.
    const auto headline =
        RedManager::Headline(GameConfigManager::Instance()->data.redConfig.onlineRedAmountConfigs);
    if (amountMaxLabel) amountMaxLabel->text = headline ? RedText::Amount(*headline) : "现金红包";
}

void UIOnlineRedPopup::OnClickGetBtn() {
    if (!_claim.CanPay()) return;
    ShowEnvelopeVideo(this, kVideo, &UIOnlineRedPopup::OnVideoWatched, _claim.opening());
}

void UIOnlineRedPopup::OnVideoWatched(uint32_t opening) {
    if (!_claim.CanPay(opening)) {
        TarnFramework::Debugger::Log("UIOnlineRedPopup: video reward after the offer ended; nothing paid");
        return;
    }
    // Marked before paying, so the claim already counts as spent while Pay runs.
    _claim.MarkPaid();
    TarnFramework::AudioManager::Instance()->PlaySound("kGetRed");
    RedCredit credit;
    credit.afterVideo = true;
    credit.claim = RedCredit::Claim::Online;
    credit.amount = RedManager::Instance()->GetOnlineRedAmount();
    credit.report = RedCredit::Report::Yuan;
    credit.reportBalance = true;
    // The effect hangs from the popup's parent, so it doesn't depend on the popup closed just
    // below.
    credit.effectParent = transform()->parent();
    credit.Pay();
    Close();
}

}  // namespace Game
