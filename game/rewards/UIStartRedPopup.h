#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/rewards/EnvelopePopup.h"

namespace Game {

// Popup: the start-of-game envelope. Pays a draw from the start table after the rewarded video
// "StartRed"; declining changes nothing, so it is offered again at the next game start.
class UIStartRedPopup : public EnvelopePopup {
  public:
    static constexpr const char* kVideo = "StartRed";
    // The decline control appears only after this long, so the offer is seen first.
    static constexpr float kCloseDelay = 1;

    engine::Ref<engine::Text> amountMaxLabel;
    engine::Ref<engine::GameObject> closeLabel;  // the decline control

    void Init();
    void OnClickGetBtn();
    void OnClickClose();

  private:
    void OnVideoWatched(uint32_t opening);
};

}  // namespace Game
