#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips the node's children to its rect on screen (its screen bounding box when turned) for drawing and for
// pointer hits.
class RectMask : public Component {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
