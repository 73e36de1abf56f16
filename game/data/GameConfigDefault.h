#pragma once
#include "framework/data/DataDefault.h"
#include "game/data/GameConfig.h"

namespace Game {

// The shipped configuration, used until the server sends its own.
class GameConfigDefault : public TarnFramework::DataDefault<GameConfigDefault, GameConfig> {};

}  // namespace Game
