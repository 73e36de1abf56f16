#include "game/board/GameSaveDataManager.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"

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
    const int left =
        GameConfigManager::Instance()->data.reliveMax - GameSaveDataManager::Instance()->data.reliveCount;
    if (txtLeft) txtLeft->text = "剩余" + std::to_string(left < 0 ? 0 : left) + "次";
}

void RevivalBorderUI::OnGiveUp() {
    Close();
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    if (GameDataManager::inst) GameDataManager::inst->CheckOver(false, true);
}

}  // namespace Game
