/*
 * Fills in two screens that interrupt or end a game and sends their buttons back into the game
 * flow. On the revival screen both the rewarded video and giving up end in Close, and the close
 * listener is where they part: isRevival tells it whether to run the game-over check.
 */
#include "framework/audio/AudioManager.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"
#include "platform/AdManager.h"

namespace Game {

void PassBorderUI::OnEnableProc() {
    if (txtScore) txtScore->text = std::to_string(GameSaveDataManager::Instance()->data.curScore);
    if (txtBest) txtBest->text = "最高分 " + std::to_string(UserGameDataManager::Instance()->data.bestScore);
}

void PassBorderUI::OnRestart() {
    Close();
    if (GameManager::inst) GameManager::inst->Restart();
}

void RevivalBorderUI::OnEnableProc() {
    // A value left from an earlier showing would make OnClosed skip the game-over check.
    isRevival = false;
    const int left =
        GameConfigManager::Instance()->data.reliveMax - GameSaveDataManager::Instance()->data.reliveCount;
    // The count can exceed the maximum: with 1 allowed and 2 used, left is -1 and the label shows
    // 0.
    if (txtLeft) txtLeft->text = "剩余" + std::to_string(left < 0 ? 0 : left) + "次";
    SetCloseListener([this] { OnClosed(); });
}

void RevivalBorderUI::Revival() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    // The screen is pooled: the reward checks that this showing is still the one that asked.
    engine::Ref<RevivalBorderUI> self(this);
    AdManager::Instance()->ShowVideo("Revival", [self] {
        if (self && self->gameObject()->activeInHierarchy() && !self->isRevival) self->OnRevived();
    });
}

void RevivalBorderUI::OnRevived() {
    GameSaveDataManager::Instance()->data.reliveCount += 1;
    if (GameField::inst) GameField::inst->RefreshBlock(true);
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->CloseRefreshHint();
    // Set before Close, because OnClosed reads it: still false there, it would start the game-over
    // check on the board just refreshed.
    isRevival = true;
    Close();
}

void RevivalBorderUI::GiveUp() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    Close();
}

void RevivalBorderUI::OnClosed() {
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    if (!isRevival && GameDataManager::inst) GameDataManager::inst->CheckOver(false, true);
}

}  // namespace Game
