#pragma once
#include "framework/popups/PopupBase.h"
#include "game/rewards/EnvelopeClaim.h"

namespace Game {

// A popup that pays an envelope: each opening may pay once, and nothing pays once it is closing or hidden.
class EnvelopePopup : public TarnFramework::PopupBase {
  public:
    void Close() override {
        _claim.Close();
        PopupBase::Close();
    }

  protected:
    void OnEnableProc() override { _claim.Open(); }
    // Hidden without its close (all dialogs put away): the offer ends all the same.
    void OnDisableProc() override { _claim.Close(); }

    EnvelopeClaim _claim;
};

}  // namespace Game
