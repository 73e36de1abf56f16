/*
 * Offers one revival per showing against a countdown. OnEnableProc starts the countdown and the
 * delayed close button; Init writes the revivals left and sets OnClosed as the close listener. The
 * video reward, giving up and the timeout all end in Close, and isRevival, which must be set
 * before it, tells OnClosed whether CheckOver has to run.
 */
#include "game/screens/RevivalBorderUI.h"

#include <algorithm>

#include "framework/audio/AudioManager.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/GameConfigManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/ScreenPlatform.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {

std::string RevivalBorderUI::CountdownText(float t) {
    if (t <= 0) return "0";
    return std::to_string(static_cast<int>(t) + 1);
}

std::string RevivalBorderUI::RemainText(int left) {
    std::string s = kRemainFormat;
    s.replace(s.find("{0}"), 3, std::to_string(left));
    return s;
}

void RevivalBorderUI::OnEnableProc() {
    ++_showing;
    StopCoroutine(_countdown);
    _countdown = StartCoroutine(Countdown());
    isRevival = false;
    // A reveal left from an earlier showing could bring the close button up too early in this one.
    StopCoroutine(_closeReveal);
    if (btnClose) btnClose->SetActive(false);
    _closeReveal = StartCoroutine(ShowCloseLater());
    Init();
}

void RevivalBorderUI::Init() {
    // With a limit of 3 and one revival used, the label says 2.
    const int left =
        GameConfigManager::Instance()->data.reliveMax - GameSaveDataManager::Instance()->data.reliveCount;
    if (remainLabel) remainLabel->text = RemainText(left);
    SetCloseListener([this] { OnClosed(); });
}

engine::Routine RevivalBorderUI::ShowCloseLater() {
    co_await engine::WaitSeconds{kCloseDelay};
    if (btnClose) btnClose->SetActive(true);
}

engine::Routine RevivalBorderUI::Countdown() {
    // The time left follows the game's clock, so the ring empties in revivalTime whatever the frame rate.
    const double opened = engine::Time::time();
    while (true) {
        // Taking one step off at the start makes a ten-second offer begin at 9.95, which
        // CountdownText shows as 10 and not 11.
        const float t = revivalTime - kStep - static_cast<float>(engine::Time::time() - opened);
        // The last turn can fall below zero, hence the clamp; a revivalTime of 0 gives an empty
        // ring instead of a division by zero.
        if (imgCountDown) imgCountDown->fillAmount = revivalTime > 0 ? std::max(0.0f, t / revivalTime) : 0;
        if (txtCountDown) txtCountDown->text = CountdownText(t);
        if (t <= 0) {
            isRevival = false;
            Close();
            co_return;
        }
        co_await engine::WaitSeconds{kStep};
    }
}

void RevivalBorderUI::Revival() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    // The screen is pooled: the reward must belong to this showing, still open and not yet revived.
    engine::Ref<RevivalBorderUI> self(this);
    const uint64_t showing = _showing;
    ScreenPlatform::ShowVideo("Revival", [self, showing] {
        // If the video began in showing 3 and the offer has reopened as showing 4, the numbers
        // differ and the reward is dropped.
        if (self && self->_showing == showing && self->gameObject()->activeInHierarchy() && !self->isRevival)
            self->OnRevived();
    });
}

void RevivalBorderUI::OnRevived() {
    GameSaveDataManager::Instance()->data.reliveCount += 1;
    if (GameField* field = GameField::inst.get()) field->RefreshBlock(true);
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->CloseRefreshHint();
    isRevival = true;
    // Left running, the countdown could later set isRevival back to false and close again.
    StopCoroutine(_countdown);
    Close();
}

void RevivalBorderUI::GiveUp() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    StopCoroutine(_countdown);
    Close();
}

void RevivalBorderUI::OnClosed() {
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    if (!isRevival)
        if (GameDataManager* game = GameDataManager::inst.get()) game->CheckOver(false, true);
}

void RevivalBorderUI::DelayUpload() {
    Quillnet::QnHttpRequest::RequestUploadData("totalcash",
                                               Quillnet::QnDataManager::Instance()->data.totalCash, false);
}

}  // namespace Game
