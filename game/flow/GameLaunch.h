#pragma once
#include "engine/Engine.h"

namespace Game {

// The launch scene's object: adapts the screen once, then opens the main menu.
class GameLaunch : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace Game
