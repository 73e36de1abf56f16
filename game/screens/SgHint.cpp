/*
 * Keeps the balance label and the hint animation in step with the player's data through an update
 * event held from OnEnable to OnDisable. ShowAddCash is separate: callers use it to flash one
 * credit in its own label.
 */
#include "game/screens/SgHint.h"

#include "engine/tween/Tween.h"
#include "framework/core/UpdateManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/screens/MoneyText.h"
#include "server/QnDataManager.h"

namespace Game {

void SgHint::OnEnable() {
    // Registered with this as owner, the key by which OnDisable removes it.
    TarnFramework::UpdateManager::Instance()->AddEvent([this] { RefreshHint(); }, this);
    RefreshHint();
}

void SgHint::OnDisable() {
    if (auto* updates = TarnFramework::UpdateManager::Instance()) updates->RemoveEvent(this);
}

void SgHint::RefreshCash() {
    if (txtCash) txtCash->text = YuanText(Quillnet::QnDataManager::Instance()->data.totalCash);
}

void SgHint::RefreshHint() {
    const int total = UserGameDataManager::Instance()->data.totalScore;
    if (sgGetCashHint) {
        const bool canWithdraw = Quillnet::QnDataManager::Instance()->AnyValidWithdraw(total);
        sgGetCashHint->gameObject()->SetActive(canWithdraw);
        // This runs on each refresh, so an animation already playing is left alone; setting it
        // again would keep it at its start.
        if (canWithdraw && sgGetCashHint->current() != "animation")
            sgGetCashHint->SetAnimation(0, "animation", true);
    }
    RefreshCash();
}

void SgHint::ShowAddCash(int cash) {
    if (!txtAddCash) return;
    engine::Text* label = txtAddCash.get();
    label->gameObject()->SetActive(true);
    label->text = "+" + YuanText(cash);
    // An earlier credit may still be fading this label. It is ended before alpha returns to 1, or
    // the old fade would go on lowering it.
    engine::Tween::Kill(label);
    RefreshCash();
    label->color.a = 1;
    engine::Ref<engine::Text> ref = label;
    engine::Tween::Fade([ref] { return ref ? ref->color.a : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->color.a = a;
                        },
                        0, kAddCashFade)
        ->SetEase(engine::Ease::InOutCirc)
        .SetTarget(label);
}

}  // namespace Game
