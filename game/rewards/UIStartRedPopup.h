#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the start-of-game reward envelope.
class UIStartRedPopup : public TarnFramework::PopupBase {
  public:
    void Init() {}
};

}  // namespace Game
