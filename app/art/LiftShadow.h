#pragma once
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace app {

// A soft shadow under a block while it is lifted (drawn at `liftedOrder` or above, as while dragged), so the
// held piece reads as floating over the board.
class LiftShadow : public engine::Component {
  public:
    engine::SpriteRenderer* block = nullptr;
    engine::SpriteRenderer* shadow = nullptr;  // shown only while lifted
    int liftedOrder = 11;

  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

}  // namespace app
