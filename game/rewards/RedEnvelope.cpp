/*
 * Drives the envelope button. The tick repaints it from RedManager's state, and a press passes the
 * tutorial, cooldown and daily limit checks, in that order, before the online popup opens. Both
 * read the same cooldown and daily count, and closing the popup runs the tick's work once more, so
 * the button is up to date without waiting for the next tick.
 */
#include "game/rewards/RedEnvelope.h"

#include <string>

#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/UIOnlineRedPopup.h"

namespace Game {

void RedEnvelope::OnUpdate() {
    const bool valid = RedManager::Instance()->IsOnlineRedValid();
    if (sgHint) sgHint->SetActive(valid);
    if (effIdle) effIdle->SetActive(valid);
    if (btnRedEnvelope) btnRedEnvelope->look = valid ? engine::Look::Normal : gray;
    // Goes negative once the cooldown has passed, so the label shows only above 0.
    const int left = RedManager::Instance()->OnlineRedCd();
    if (countDown) {
        countDown->gameObject()->SetActive(left > 0);
        countDown->text = std::to_string(left);
    }
}

void RedEnvelope::GetRedEnvelope() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    UserGameDataManager* users = UserGameDataManager::Instance();
    if (users->data.tutorialStep <= 0) {
        TarnFramework::GameTips::PopTips(kTipTutorial);
        return;
    }
    if (RedManager::Instance()->OnlineRedCd() > 0) {
        TarnFramework::GameTips::PopTips(kTipCooling);
        return;
    }
    if (users->OnlineRedPackCount() < GameConfigManager::Instance()->data.redConfig.onlineRedMax) {
        auto* popup = TarnFramework::PopupManager::Instance()->Show<UIOnlineRedPopup>();
        if (!popup) return;
        popup->Init();
        // The listener may run after this button is gone, so it tests a Ref instead of capturing
        // this.
        const engine::Ref<RedEnvelope> self(this);
        popup->SetCloseListener([self] {
            if (self) self->OnUpdate();
        });
        return;
    }
    TarnFramework::GameTips::PopTips(kTipDailyLimit);
}

}  // namespace Game
