#pragma once
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// The revival offer: watch a rewarded video to go on with fresh pieces, or give up. (Its countdown comes
// with the end-screen work.)
class RevivalBorderUI : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::Text> txtLeft;
    // The player revived during this showing.
    bool isRevival = false;

    void Init() {}
    // The video button: revives once the video has been watched to the end.
    void Revival();
    // Giving up: the game ends without another offer once the screen has closed.
    void GiveUp();

  protected:
    void OnEnableProc() override;

  private:
    void OnRevived();
    void OnClosed();
};

}  // namespace Game
