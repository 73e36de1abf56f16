/*
 * Keeps two pages in step with two toggles. Both report to one handler, and ShowPages reads each
 * page's visibility from the toggles as they stand, so it does not matter which of them reported.
 */
#include "game/rank/RankExplainBorder.h"

#include "framework/audio/AudioManager.h"

namespace Game {

void RankExplainBorder::AwakeProc() {
    for (engine::Toggle* t : {ruleToggle.get(), rewardToggle.get()})
        if (t) t->onValueChanged.Add(this, &RankExplainBorder::OnToggle);
}

void RankExplainBorder::OnEnableProc() {
    // Set without notifying, so opening plays no click and ShowPages does not run on a half-set
    // pair.
    if (rewardToggle) rewardToggle->SetIsOnWithoutNotify(true);
    if (ruleToggle) ruleToggle->SetIsOnWithoutNotify(false);
    ShowPages();
}

void RankExplainBorder::OnToggle(bool on) {
    if (on) TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    ShowPages();
}

void RankExplainBorder::ShowPages() {
    if (rulePage) rulePage->SetActive(ruleToggle && ruleToggle->isOn());
    if (rewardPage) rewardPage->SetActive(rewardToggle && rewardToggle->isOn());
}

void RankExplainBorder::OnCloseClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    Close();
}

}  // namespace Game
