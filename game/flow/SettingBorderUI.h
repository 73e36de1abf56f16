#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the settings. The menu and settings screens fill it in; until its template is registered the
// settings button opens nothing.
class SettingBorderUI : public TarnFramework::PopupBase {};

}  // namespace Game
