#pragma once
#include "framework/core/Singleton.h"
#include "game/data/GameConfigManager.h"

namespace Game {

// When each cash envelope is due. The reward rules fill these in.
class RedManager {
  public:
    static RedManager* Instance() { return TarnFramework::Singleton<RedManager>::Instance(); }
    bool IsStartRedValid() const { return false; }
    bool IsNuserRedEnable() const { return GameConfigManager::Instance()->data.redConfig.nuserRedSwitch; }
};

}  // namespace Game
