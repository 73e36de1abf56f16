#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// The lesson's guide overlay, "Course": the finger, the mask, the light on a tray slot and the description
// panel.
void RegisterCourseTemplates(TarnFramework::ResManager& registry);

}  // namespace app
