#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the revival offer with its countdown.
class RevivalBorderUI : public TarnFramework::PopupBase {
public:
    void Init() {}
};

}  // namespace Game
