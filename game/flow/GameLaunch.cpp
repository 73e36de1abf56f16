/*
 * Fires the resize event once if something listens, then loads scene 0, the main menu.
 */
#include "game/flow/GameLaunch.h"

#include "framework/screen/AdaptationManager.h"

namespace Game {

void GameLaunch::Start() {
    if (TarnFramework::AdaptationManager::onScreenResize.HasHandlers())
        TarnFramework::AdaptationManager::onScreenResize.Invoke();
    engine::Engine::Current().LoadScene(0);
}

}  // namespace Game
