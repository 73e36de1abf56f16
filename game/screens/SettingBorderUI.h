#pragma once
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup, opened from the game screen: music and sound switches, a new game, the drag habit, the player's id
// and the version, the legal pages, and on the OPPO channel the store's game centre.
class SettingBorderUI : public TarnFramework::PopupBase {
  public:
    static constexpr const char* kSwitchOn = "SwitchOn";
    static constexpr const char* kSwitchOff = "SwitchOff";
    static constexpr const char* kOppoChannel = "OPPO";
    static constexpr const char* kInterstitial = "UI_Setting";
    // The test control's gift of refresh items.
    static constexpr int kTestItems = 2;

    engine::Ref<engine::GameObject> musicOn, voiceOn;  // the "on" looks of the two switches
    engine::Ref<engine::Localize> txtMusic, txtVoice;
    engine::Ref<engine::Text> txtId, txtVersion;
    engine::Ref<engine::GameObject> goGameCenterBtn;

    void OnMusic();
    void OnVoice();
    void OnCursor();
    void OnRestart();
    void UserInfo();
    void PrivateInfo();
    void GoGameCenter();
    void TestAddItem();

  protected:
    void OnEnableProc() override;
    void OnPopAnimEnd() override;

  private:
    // Flips a switch's "on" look and returns the new state.
    static bool Flip(engine::GameObject* on, engine::Localize* caption);
    static void ShowSwitch(engine::GameObject* on, engine::Localize* caption, bool isOn);
};

}  // namespace Game
