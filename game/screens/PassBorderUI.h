#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the game-over screen.
class PassBorderUI : public TarnFramework::PopupBase {
public:
    void Init() {}
};

}  // namespace Game
