#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// The revival offer: a countdown ring with the whole seconds left; watching a rewarded video goes on with
// three fresh pieces from the revival set; giving up, or the countdown running out, ends the game.
class RevivalBorderUI : public TarnFramework::PopupBase {
  public:
    static constexpr float kStep = 0.05f;
    static constexpr float kCloseDelay = 1.5f;
    static inline const std::string kRemainFormat = "剩余{0}次";

    float revivalTime = 10;
    engine::Ref<engine::UiImage> imgCountDown;
    engine::Ref<engine::Text> txtCountDown;
    bool isRevival = false;
    engine::Ref<engine::GameObject> btnClose;
    engine::Ref<engine::Text> remainLabel;

    void Init();
    // The video button.
    void Revival();
    // The close control: no revival this time.
    void GiveUp();
    void DelayUpload();

    // What the countdown shows with `t` seconds left: whole seconds rounded up, "0" at the end.
    static std::string CountdownText(float t);
    // "剩余{0}次" filled with the revivals left.
    static std::string RemainText(int left);

  protected:
    void OnEnableProc() override;

  private:
    engine::Routine Countdown();
    engine::Routine ShowCloseLater();
    void OnRevived();
    void OnClosed();

    engine::RoutineHandle _countdown;
    engine::RoutineHandle _closeReveal;
    uint64_t _showing = 0;  // counts openings, so a late video reward cannot revive a later offer
};

}  // namespace Game
