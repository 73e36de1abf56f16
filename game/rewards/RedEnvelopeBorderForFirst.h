#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the new-user envelope, offered once when the lesson ends. (Its claims come with the reward work.)
class RedEnvelopeBorderForFirst : public TarnFramework::PopupBase {
  public:
    void Init() {}
};

}  // namespace Game
