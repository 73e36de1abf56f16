#pragma once
#include "engine/scene/Component.h"

namespace app {

// Turns the particles of this object and its children with the object: each system's startRotation is kept
// at the object's world rotation. A pooled line effect used for a column and then for a row thereby never
// keeps a stale orientation.
class EffectOrientation : public engine::Component {
  protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};

}  // namespace app
