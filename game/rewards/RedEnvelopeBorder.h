#pragma once
#include <cstdint>

#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "game/rewards/EnvelopeClaim.h"

namespace Game {

// Popup: the older envelope, paying a draw from the three-band table. No flow of the game opens it.
class RedEnvelopeBorder : public TarnFramework::PopupBase {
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
    void Close() override;

  protected:
    void OnEnableProc() override;
    void OnDisableProc() override { _claim.Close(); }
    // Replaces the usual close action: a paid online envelope starts its cooldown on the service clock.
    void OnClose() override;

  private:
    void OnVideoWatched(uint32_t opening);

    EnvelopeClaim _claim;
};

}  // namespace Game
