#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// The shared screen effects found by name: the touch ripple "TouchSg", the credit envelope "RedEnvelope" and
// the flying packet "RedPack".
void RegisterEffectTemplates(TarnFramework::ResManager& registry);

}  // namespace app
