#pragma once
#include "engine/Engine.h"

namespace Game {

// Something the line test can mark for clearing.
class CrushUnit : public engine::Component {
  public:
    bool isPreCrush = false;
    // Pops the unit in: scale 0 at once, then up to 1 over half a second.
    virtual void Init();
};

}  // namespace Game
