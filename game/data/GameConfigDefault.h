#pragma once
#include <string>

#include "framework/data/DataDefault.h"
#include "game/data/GameConfig.h"

namespace Game {

// The shipped configuration, used until the server sends its own.
class GameConfigDefault : public TarnFramework::DataDefault<GameConfigDefault, GameConfig> {
  public:
    // Why this configuration cannot make a game (its tiers deal no pieces); empty when it can.
    std::string Check() const;
};

}  // namespace Game
