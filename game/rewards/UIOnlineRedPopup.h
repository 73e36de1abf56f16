#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/rewards/EnvelopePopup.h"

namespace Game {

// Popup: the online envelope, opened from the envelope button. Pays a draw from the online table after
// the rewarded video "OnlineRed".
class UIOnlineRedPopup : public EnvelopePopup {
  public:
    static constexpr const char* kVideo = "OnlineRed";

    engine::Ref<engine::Text> amountMaxLabel;  // the "up to" amount

    void Init();
    // The claim button.
    void OnClickGetBtn();

  private:
    void OnVideoWatched(uint32_t opening);
};

}  // namespace Game
