#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Fades and gates a whole subtree: alpha multiplies everything drawn below it, interactable=false disables
// the Selectables below, blocksRaycasts=false lets presses fall through it. ignoreParentGroups starts afresh.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
