#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "game/rewards/EnvelopePopup.h"

namespace Game {

// Popup: the older envelope, paying a draw from the three-band table. No flow of the game opens it.
class RedEnvelopeBorder : public EnvelopePopup {
  public:
    static constexpr const char* kStartVideo = "RedEnvelope_Start";
    static constexpr const char* kOnlineVideo = "RedEnvelope";
    static constexpr float kCloseDelay = 1;

    // An envelope of this popup was paid since it was last initialised.
    static inline bool isGet = false;

    engine::Ref<engine::GameObject> btnClose;
    engine::Ref<engine::Text> txtTitle;
    int32_t _cashCount = 0;  // fen, drawn at the press
    bool IsStart = false;

    void Init(bool isStart);
    void GetRedEnvelope();

  protected:
    void OnEnableProc() override;
    // Replaces the usual close action: a paid online envelope starts its cooldown on the service clock.
    void OnClose() override;

  private:
    void OnVideoWatched(uint32_t opening);
};

}  // namespace Game
