/*
 * Fills the settings popup from the audio state and the platform's data when it is enabled, and
 * turns button presses into calls on the managers that own the settings. The popup stores no
 * switch state of its own: Flip reads whether the "on" object is active. OnEnableProc therefore
 * has to set both switches from the audio manager first, or the first press would start from a
 * stale look.
 */
#include "game/screens/SettingBorderUI.h"

#include "engine/core/Application.h"
#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Saturating.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/HabitChoose.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformManager.h"

namespace Game {
namespace {
void PlayButton() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
}
}  // namespace

void SettingBorderUI::ShowSwitch(engine::GameObject* on, engine::Localize* caption, bool isOn) {
    if (on) on->SetActive(isOn);
    if (caption) caption->SetTerm(isOn ? kSwitchOn : kSwitchOff);
}

// An active "on" object gives false: the object is hidden, the caption becomes SwitchOff and the
// caller passes false to the audio manager. A missing object reads as off, so the result is then
// true on each press.
bool SettingBorderUI::Flip(engine::GameObject* on, engine::Localize* caption) {
    const bool isOn = !(on && on->activeSelf());
    ShowSwitch(on, caption, isOn);
    return isOn;
}

void SettingBorderUI::OnEnableProc() {
    auto* audio = TarnFramework::AudioManager::Instance();
    ShowSwitch(musicOn.get(), txtMusic.get(), audio->IsMusicOn());
    ShowSwitch(voiceOn.get(), txtVoice.get(), audio->IsSoundOn());
    if (txtId) txtId->text = PlatformDataHelper::GetPid();
    if (txtVersion) txtVersion->text = engine::Application::version();
    SetCloseListener(nullptr);
    if (goGameCenterBtn) goGameCenterBtn->SetActive(PlatformDataHelper::GetChannel() == kOppoChannel);
}

void SettingBorderUI::OnPopAnimEnd() {
    // The true asks for time control, so reopening the popup within AdManager's adCtrlTime
    // requests no second advert.
    AdManager::Instance()->ShowOptimizedInter(kInterstitial, true);
}

void SettingBorderUI::OnMusic() {
    PlayButton();
    TarnFramework::AudioManager::Instance()->SetMusicOn(Flip(musicOn.get(), txtMusic.get()));
}

void SettingBorderUI::OnVoice() {
    PlayButton();
    TarnFramework::AudioManager::Instance()->SetSoundOn(Flip(voiceOn.get(), txtVoice.get()));
}

void SettingBorderUI::OnCursor() {
    PlayButton();
    TarnFramework::PopupManager::Instance()->Show<HabitChoose>();
}

void SettingBorderUI::OnRestart() {
    PlayButton();
    // Without a game manager nothing restarts, but the popup still closes.
    if (GameManager* game = GameManager::inst.get()) game->Restart();
    Close();
}

void SettingBorderUI::UserInfo() {
    PlayButton();
    PlatformManager::Instance()->ShowUserAgreement();
}

void SettingBorderUI::PrivateInfo() {
    PlayButton();
    PlatformManager::Instance()->ShowPrivacyPolicy();
}

void SettingBorderUI::GoGameCenter() {
    PlayButton();
    PlatformManager::Instance()->GoGameCenter();
}

void SettingBorderUI::TestAddItem() {
    auto* users = UserGameDataManager::Instance();
    users->SetRefreshItemCount(SaturatingAdd(users->RefreshItemCount(), kTestItems));
}

}  // namespace Game
