#pragma once
#include "engine/Engine.h"
#include "framework/assets/PoolObject.h"

namespace Game {

// Something the line test can mark for clearing.
class CrushUnit : public engine::Component, public TarnFramework::PoolReset {
  public:
    static constexpr float kPopInSeconds = 0.5f;

    bool isPreCrush = false;
    // Pops the unit in: scale 0 at once, then up to 1 over half a second.
    virtual void Init();
    // A unit taken back from the pool loses the mark of its last clear.
    void OnPoolReset(const engine::Component& templateComponent) override;
};

}  // namespace Game
