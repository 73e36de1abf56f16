#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// The revival offer and the game-over screen.
void RegisterEndScreenTemplates(TarnFramework::ResManager& registry);

}  // namespace app
