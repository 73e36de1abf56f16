#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// The popups' templates: a dimmed backdrop, a panel, and an animator that scales and fades it in and out.
void RegisterPopupTemplates(TarnFramework::ResManager& registry);

}  // namespace app
