#pragma once

namespace engine {
class RectTransform;
}
namespace Game {
class GameUIManager;
}

namespace app {

// The HUD's effects layer (start animation, tips, record badge) and the templates of the effects it makes.
void BuildHudEffects(engine::RectTransform* effects, Game::GameUIManager* hud);

}  // namespace app
