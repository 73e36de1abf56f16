#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the withdrawal screen. The cash-reward screens fill it in; until its template is registered the
// balance button opens nothing.
class RedPacketBorderUI : public TarnFramework::PopupBase {};

}  // namespace Game
