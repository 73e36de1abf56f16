#pragma once
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// The revival offer. (Reviving by rewarded video comes with the advert work; giving up works now.)
class RevivalBorderUI : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::Text> txtLeft;

    void Init() {}
    // Closing without a revival: back to play, then the game ends without another offer.
    void OnGiveUp();

  protected:
    void OnEnableProc() override;
};

}  // namespace Game
