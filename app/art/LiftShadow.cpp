/*
 * Derives the shadow's visibility from the block's current sorting order.
 */
#include "app/art/LiftShadow.h"

#include "engine/scene/SpriteRenderer.h"

namespace app {

void LiftShadow::Apply() {
    if (!block || !shadow) return;
    const bool lifted = block->sortingOrder >= liftedOrder;
    // Runs every frame, so only a change calls SetEnabled.
    if (shadow->enabled() != lifted) shadow->SetEnabled(lifted);
}

}  // namespace app
