#pragma once
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the withdrawal rules, the configuration's text as it stands.
class RedPacketRule : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::Text> contentLabel;

  protected:
    void OnEnableProc() override;
};

}  // namespace Game
