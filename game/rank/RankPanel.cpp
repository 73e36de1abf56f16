/*
 * Drives the leaderboard tabs and the bookkeeping around a visit. The toggles hold the state:
 * opening sets them to weekly, later changes come through OnToggle, and both paths end in
 * ShowTabs. Opening clears the reset mark and closing acknowledges the current rank, so the HUD's
 * rank movement counts from the last visit.
 */
#include "game/rank/RankPanel.h"

#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/RankManager.h"
#include "platform/AdManager.h"

namespace Game {

void RankPanel::AwakeProc() {
    for (engine::Toggle* t : {weeklyToggle.get(), scoreToggle.get(), cashToggle.get()})
        if (t) t->onValueChanged.Add(this, &RankPanel::OnToggle);
}

void RankPanel::OnEnableProc() {
    // Set silently, because notifying would run ShowTabs on half-set toggles and could activate a
    // board that is not wanted.
    if (weeklyToggle) weeklyToggle->SetIsOnWithoutNotify(true);
    if (scoreToggle) scoreToggle->SetIsOnWithoutNotify(false);
    if (cashToggle) cashToggle->SetIsOnWithoutNotify(false);
    ShowTabs();
    UserGameData& player = UserGameDataManager::Instance()->data;
    player.isResetWeeklyRank = false;
    if (player.isOpenRank) {
        AdManager::Instance()->ShowOptimizedInter(kInterstitial, true);
    } else {
        TarnFramework::PopupManager::Instance()->Show<RankExplainBorder>();
        player.isOpenRank = true;
    }
}

void RankPanel::OnDisableProc() {
    if (RankManager* ranks = RankManager::Instance()) ranks->UpdatePreRank();
}

void RankPanel::OnToggle(bool on) {
    if (on) TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    ShowTabs();
}

// Each toggle shows its tab; a tab becoming active fetches its board or shows its cache.
void RankPanel::ShowTabs() {
    auto show = [](LeaderboardBase* tab, engine::Toggle* toggle) {
        if (tab) tab->gameObject()->SetActive(toggle && toggle->isOn());
    };
    // Hide first, so the strip they share ends up showing the tab that is on.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 handles the toggles that are off, pass 1 those that are on. Going from weekly to
        // cash, the weekly and score tabs are hidden first and the cash tab is shown last.
        const bool showing = pass == 1;
        if (weeklyToggle && weeklyToggle->isOn() == showing)
            show(weeklyLeaderboard.get(), weeklyToggle.get());
        if (scoreToggle && scoreToggle->isOn() == showing) show(bestLeaderboard.get(), scoreToggle.get());
        if (cashToggle && cashToggle->isOn() == showing) show(withdrawLeaderboard.get(), cashToggle.get());
    }
}

}  // namespace Game
