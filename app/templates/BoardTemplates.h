#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// Registers the board's templates: "Block", "Square", "BlockGroup" and the five line-clear effects.
void RegisterBoardTemplates(TarnFramework::ResManager& registry);

// Names of the line-clear effect templates, by block colour.
const char* CrushEffectName(int color);

}  // namespace app
