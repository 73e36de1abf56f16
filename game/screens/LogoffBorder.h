#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: log off. Confirming wipes this device's game data and starts over as a new player, logged out of
// WeChat; the lesson is not taught again.
class LogoffBorder : public TarnFramework::PopupBase {
  public:
    void OnClickConfirm();
    void OnClickCancel();
};

}  // namespace Game
