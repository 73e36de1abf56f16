#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "game/rewards/EnvelopeClaim.h"

namespace Game {

// Popup: the start-of-game envelope. Pays a draw from the start table after the rewarded video
// "StartRed"; declining changes nothing, so it is offered again at the next game start.
class UIStartRedPopup : public TarnFramework::PopupBase {
  public:
    static constexpr const char* kVideo = "StartRed";
    // The decline control appears only after this long, so the offer is seen first.
    static constexpr float kCloseDelay = 1;

    engine::Ref<engine::Text> amountMaxLabel;
    engine::Ref<engine::GameObject> closeLabel;  // the decline control

    void Init();
    void OnClickGetBtn();
    void OnClickClose();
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
