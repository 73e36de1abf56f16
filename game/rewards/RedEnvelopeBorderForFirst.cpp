/*
 * Offers the new-user envelope and pays it through a video claim, a plain claim or a fixed claim.
 * They share one EnvelopeClaim, so the first to pay shuts out the others for that opening. Each
 * marks the claim, pays through RedCredit and then closes the popup.
 */
#include "game/rewards/RedEnvelopeBorderForFirst.h"

#include "framework/core/Debugger.h"
#include "framework/popups/PopupManager.h"
#include "game/data/GameConfigManager.h"
#include "game/rewards/EnvelopeVideo.h"
#include "game/rewards/RedCredit.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/RedText.h"
#include "platform/PlatformDataHelper.h"

namespace Game {
namespace {

const RedConfig& Config() {
    return GameConfigManager::Instance()->data.redConfig;
}

// The claim kind stays None, so these payments touch neither the online count nor a cooldown.
RedCredit NewUserCredit(int32_t amount, bool afterVideo, engine::Transform* effectParent) {
    RedCredit credit;
    credit.amount = amount;
    credit.afterVideo = afterVideo;
    credit.report = RedCredit::Report::Fen;
    credit.redType = "NuserRed";
    credit.effectParent = effectParent;
    return credit;
}

}  // namespace

RedEnvelopeBorderForFirst* RedEnvelopeBorderForFirst::Offer() {
    if (!PlatformDataHelper::IsRedVersion() || !RedManager::Instance()->IsNuserRedEnable()) return nullptr;
    auto* popup = TarnFramework::PopupManager::Instance()->Show<RedEnvelopeBorderForFirst>();
    if (popup) popup->Init();
    return popup;
}

void RedEnvelopeBorderForFirst::Init() {
    if (amountLabel) amountLabel->text = RedText::Amount(Config().nuserRedAmount);
    if (normalLabel) normalLabel->text = "只领" + RedText::Amount(Config().nuserTinyAmount);
}

void RedEnvelopeBorderForFirst::OnClickVideoGet() {
    if (!_claim.CanPay()) return;
    // The claim is not marked yet: a video that is not watched to the end leaves the offer open,
    // and if the plain claim pays meanwhile, the later video reward is refused.
    ShowEnvelopeVideo(this, kVideo, &RedEnvelopeBorderForFirst::OnVideoWatched, _claim.opening());
}

void RedEnvelopeBorderForFirst::OnVideoWatched(uint32_t opening) {
    if (!_claim.CanPay(opening)) {
        TarnFramework::Debugger::Log(
            "RedEnvelopeBorderForFirst: video reward after the offer ended; nothing paid");
        return;
    }
    _claim.MarkPaid();
    // The effect gets the popup's parent because the popup itself closes right after.
    NewUserCredit(Config().nuserRedAmount, true, transform()->parent()).Pay();
    Close();
}

void RedEnvelopeBorderForFirst::OnClickNormalGet() {
    if (!_claim.CanPay()) return;
    _claim.MarkPaid();
    NewUserCredit(Config().nuserTinyAmount, false, transform()->parent()).Pay();
    Close();
}

// Pays the fixed amount with the default credit settings, so no video is counted and no analytics
// are sent.
void RedEnvelopeBorderForFirst::Get() {
    if (!_claim.CanPay()) return;
    _claim.MarkPaid();
    RedCredit credit;
    credit.amount = kFixedAmount;
    credit.effectParent = transform()->parent();
    credit.Pay();
    ClickClose();
}

}  // namespace Game
