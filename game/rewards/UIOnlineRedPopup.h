#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "game/rewards/EnvelopeClaim.h"

namespace Game {

// Popup: the online envelope, opened from the envelope button. Pays a draw from the online table after
// the rewarded video "OnlineRed".
class UIOnlineRedPopup : public TarnFramework::PopupBase {
  public:
    static constexpr const char* kVideo = "OnlineRed";

    engine::Ref<engine::Text> amountMaxLabel;  // the "up to" amount

    void Init();
    // The claim button.
    void OnClickGetBtn();
    void Close() override;

  protected:
    void OnEnableProc() override { _claim.Open(); }
    // Hidden without its close (all dialogs put away): the offer ends all the same.
    void OnDisableProc() override { _claim.Close(); }

  private:
    void OnVideoWatched(uint32_t opening);

    EnvelopeClaim _claim;
};

}  // namespace Game
