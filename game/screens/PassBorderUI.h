#pragma once
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// The game-over screen: the final score and a way into the next game. (Its rank tip and withdrawal
// progress come with the end-screen work.)
class PassBorderUI : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBest;

    void Init() {}
    // The restart button.
    void OnRestart();

  protected:
    void OnEnableProc() override;
};

}  // namespace Game
