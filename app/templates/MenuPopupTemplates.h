#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// The popups of the menu and the settings: "SettingBorderUI", "HabitChoose", "LogoffBorder" and
// "CommentBorderUI", and the captions of the switch terms.
void RegisterMenuPopupTemplates(TarnFramework::ResManager& registry);

}  // namespace app
