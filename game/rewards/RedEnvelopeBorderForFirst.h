#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/rewards/EnvelopePopup.h"

namespace Game {

// Popup: the new-user envelope, offered once when the tutorial ends. The video claim pays
// `nuserRedAmount`, the plain claim `nuserTinyAmount`; the fixed claim (200 fen) is offered by no flow.
class RedEnvelopeBorderForFirst : public EnvelopePopup {
  public:
    static constexpr const char* kVideo = "NuserRedMax";
    static constexpr int32_t kFixedAmount = 200;
    // How long after the tutorial's last step the envelope opens.
    static constexpr float kOfferDelay = 1;

    engine::Ref<engine::Text> amountLabel;  // the video amount
    engine::Ref<engine::Text> normalLabel;  // the plain claim's caption

    // Opens the popup when the cash edition is on and the new-user envelope is switched on; the tutorial
    // calls it when its last step is done. Null when nothing opened.
    static RedEnvelopeBorderForFirst* Offer();

    void Init();
    void OnClickVideoGet();
    void OnClickNormalGet();
    void Get();

  private:
    void OnVideoWatched(uint32_t opening);
};

}  // namespace Game
