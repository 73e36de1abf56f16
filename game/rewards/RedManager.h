#pragma once
#include "framework/core/Singleton.h"

namespace Game {

// When each cash envelope is due. The reward rules fill these in.
class RedManager {
  public:
    static RedManager* Instance() { return TarnFramework::Singleton<RedManager>::Instance(); }
    bool IsStartRedValid() const { return false; }
};

}  // namespace Game
