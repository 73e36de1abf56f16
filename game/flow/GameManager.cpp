/*
 * Starts a game and starts it over. Start and Restart both end in Inits, which sets up the field,
 * then the HUD, then the course, and may open one popup. Restart first records the old game and
 * then resets the field, the saved data and the HUD banner, so that Inits begins from a cleared
 * state.
 */
#include "game/flow/GameManager.h"

#include "engine/scene/SkeletonAnimation.h"
#include "framework/popups/PopupManager.h"
#include "framework/screen/AdaptationManager.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Saturating.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/rank/RankSettlementBorder.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/UIStartRedPopup.h"
#include "game/screens/GameUIManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/TrackManager.h"

namespace Game {

void GameManager::Awake() {
    if (TarnFramework::AdaptationManager::onScreenResize.HasHandlers())
        TarnFramework::AdaptationManager::onScreenResize.Invoke();
    inst = this;
}

void GameManager::Inits() {
    TrackManager::Instance()->Track("game_start");
    auto* users = UserGameDataManager::Instance();
    // Restarts are counted too, since Restart comes through here.
    SaturatingIncrement(users->data.gameCount);
    if (GameField* field = GameField::inst.get()) field->Init();
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->Inits();
    if (CourseManager* course = CourseManager::Instance()) course->Inits();
    // At most one popup opens, and a rank settlement not yet shown goes before the red envelope.
    // The envelope also needs a save without blocks, so a game resumed with blocks on the board
    // does not get it.
    if (users->IsFinishTutorial() && PlatformDataHelper::IsRedVersion()) {
        auto& history = users->data.rankHistory;
        auto* popups = TarnFramework::PopupManager::Instance();
        if (users->IsLogin() && !history.isShowSettlement && history.isValid()) {
            if (auto* settlement = popups->Show<RankSettlementBorder>()) settlement->Init();
        } else if (RedManager::Instance()->IsStartRedValid() &&
                   GameSaveDataManager::Instance()->data.blockData.empty()) {
            if (auto* envelope = popups->Show<UIStartRedPopup>()) envelope->Init();
        }
    }
    _curTime = 0;
}

void GameManager::Restart() {
    // Has to come first, while the old game's data has not yet been reset.
    if (GameDataManager::inst) GameDataManager::inst->RecordTheTop(true);
    if (GameField* field = GameField::inst.get()) field->ResetGameField();
    GameSaveDataManager::Instance()->ResetData();
    if (GameUIManager* hud = GameUIManager::inst.get())
        if (engine::GameObject* banner = hud->refreshTopAnim.get()) {
            // Track 0 is cleared before hiding, so a half-played banner does not carry on in the
            // new game.
            if (auto* anim = banner->GetComponent<engine::SkeletonAnimation>()) anim->ClearTrack(0);
            banner->SetActive(false);
        }
    Inits();
}

}  // namespace Game
