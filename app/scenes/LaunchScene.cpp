/*
 * Fills the launch scene with one object that carries the GameLaunch component.
 */
#include "app/scenes/Scenes.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameLaunch.h"

namespace app {

void BuildLaunchScene() {
    engine::GameObject::Create("GameLaunch")->AddComponent<Game::GameLaunch>();
}

}  // namespace app
