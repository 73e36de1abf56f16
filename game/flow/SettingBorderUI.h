#pragma once
// The settings popup lives with the other screens.
#include "game/screens/SettingBorderUI.h"
