/*
 * Shows one tier's state and decides whether a press on it may send a withdrawal. Inits keeps the
 * index and a copy of the tier; RefreshStatus and RefreshButton then work out the bar, the texts
 * and the button from the server data, and OnUpdate repeats them so that changes show without an
 * event. GetCash runs its checks in order and sends the request. The answer comes back through
 * OnWithdrawSuccess, which is subscribed only while the item is enabled and picks out its own tier
 * by id.
 */
#include "game/rewards/RedPacketItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/net/HttpClient.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/ui/GameTips.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedText.h"
#include "platform/PlatformManager.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {
namespace {

Quillnet::QnDataManager& Server() {
    return *Quillnet::QnDataManager::Instance();
}

// A withdrawal already on its way: a second press must not send another.
bool WithdrawInFlight() {
    // CurrentIfMade may answer null, and without a client no call can be on its way. The match is
    // on the label alone, so a withdrawal for one tier holds back the others too.
    const engine::net::HttpClient* client = engine::net::HttpClient::CurrentIfMade();
    if (!client) return false;
    for (const auto& call : client->inFlightCalls())
        if (call && call->request().label == "withdraw") return true;
    return false;
}

// from_chars stops at the first character it can't use, so the end is compared as well: "12" gives
// 12, while "12a", " 12", an empty id and a number too large for int give nothing.
std::optional<int> TierId(const std::string& id) {
    int value = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (ec != std::errc() || end != id.data() + id.size() || id.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string RedPacketItem::WithNumber(const char* pattern, int value) {
    std::string text = pattern;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

// With a previous limit of 10 and a limit of 20 the span is 10 and the first part is 3 videos. 12
// videos give 2 / 3 * 50, about 33; 13 give 50; 15 give 2 / 7 * 50 + 50, about 64; 20 give 100.
double RedPacketItem::Progress(int videoNum, int previousLimit, int limit) {
    const double v = static_cast<double>(videoNum) - previousLimit;
    const double n = static_cast<double>(limit) - previousLimit;
    // A tier that asks no more videos than the one before is done once those are watched (the formula
    // would read it as 0 %, next to an active withdraw button).
    if (n <= 0) return v >= n ? 100 : 0;
    const double c = std::trunc(0.3 * n);
    // A span of 1 to 3 videos truncates to a first part of 0, which must not be divided by. The
    // first video then jumps past the half: with a span of 2 it gives 75.
    if (v <= c) return c == 0 ? 0 : v / c * 50;
    return (v - c) / (n - c) * 50 + 50;
}

// The pointer leads into the server's own list and must not be kept, as a new list may replace it;
// Inits copies the tier for that reason.
const Quillnet::QnWithdrawConfig* RedPacketItem::CurrentTier() const {
    const auto& tiers = Server().withdrawConfigs;
    if (_index < 0 || _index >= static_cast<int>(tiers.size())) return nullptr;
    return &tiers[static_cast<std::size_t>(_index)];
}

// When the list no longer reaches this index, the tier copied last stays in use. _isInit has to be
// set before RefreshStatus, which returns at once without it.
void RedPacketItem::Inits(int idx) {
    _index = idx;
    if (const auto* tier = CurrentTier()) _withdrawConfig = *tier;
    _isInit = true;
    RefreshStatus();
}

// Status 1 shows the withdraw button, -1 the grey one and 0 the withdrawn stamp. The full-bar
// marker goes with both 1 and 0.
void RedPacketItem::RefreshButton() {
    const int s = Server().GetWithdrawStatus(_index);
    if (btnGet) btnGet->gameObject()->SetActive(s == 1);
    if (btnGray) btnGray->SetActive(s == -1);
    if (imgIsGet) imgIsGet->SetActive(s == 0);
    if (imgIsGetSlider) imgIsGetSlider->SetActive(s >= 0);
}

void RedPacketItem::RefreshStatus() {
    if (!_isInit) return;
    RefreshButton();
    const bool withdrawn = Server().IsWithdrawn(_index);
    const int previous = Server().GetWithdrawVideoLimit(_index - 1);
    const double d = Progress(Server().data.videoNum, previous, _withdrawConfig.videoNumLimit);
    // A withdrawn tier reads as complete whatever the videos (its stamp and full-bar marker show).
    float slider = withdrawn ? 1.0f : static_cast<float>(std::clamp(d / 100, 0.0, 1.0));
    // Progress runs past 100 once the limit is passed: 25 videos in a span from 10 to 20 would
    // read "136%" without this cap.
    std::string percent = d >= 100 || withdrawn ? "100%" : RedText::Percent(d / 100);
    // Below the previous tier's count the progress is negative, and 8 videos in that same span
    // would read "-33%".
    if (d <= 0 && !withdrawn) {
        slider = 0;
        percent = "0%";
    }
    if (adSlider) adSlider->SetValueWithoutNotify(slider);
    if (txtPercent) txtPercent->text = percent;
    if (txtCount) txtCount->text = RedText::Amount(_withdrawConfig.cash);
    if (txtLimit)
        txtLimit->text = "登录" + std::to_string(_withdrawConfig.loginDayLimit) + "天 · 总分" +
                         std::to_string(_withdrawConfig.levelLimit);
    if (slider >= 1) RefreshButton();
}

void RedPacketItem::OnUpdate() {
    RefreshButton();
    RefreshStatus();
}

// The first check that fails ends the press with its own tip, so a player short of both videos and
// login days hears only about the videos. The limits come from the copied tier, the player's
// numbers from the current data. Nothing is deducted here.
void RedPacketItem::GetCash() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    const Quillnet::QnUserData& account = Server().data;
    if (Server().GetWithdrawStatus(_index) != 1 || account.videoNum < _withdrawConfig.videoNumLimit) {
        TarnFramework::GameTips::PopTips(kTipVideos);
        return;
    }
    if (account.loginDay < _withdrawConfig.loginDayLimit) {
        TarnFramework::GameTips::PopTips(WithNumber(kTipLoginDays, _withdrawConfig.loginDayLimit));
        return;
    }
    if (UserGameDataManager::Instance()->data.totalScore < _withdrawConfig.levelLimit) {
        TarnFramework::GameTips::PopTips(WithNumber(kTipScore, _withdrawConfig.levelLimit));
        return;
    }
    if (account.openId.empty()) {
        // The player presses again once logged in; nothing is queued.
        PlatformManager::Instance()->Login(LoginType::WECHAT);
        return;
    }
    const auto degree = TierId(_withdrawConfig.id);
    if (!degree) {
        TarnFramework::Debugger::Log("RedPacketItem: tier id \"" + _withdrawConfig.id +
                                     "\" is not a number; no withdrawal sent");
        return;
    }
    if (WithdrawInFlight()) return;
    Quillnet::QnHttpRequest::RequestWithdraw(*degree);
}

// Each enabled item hears of a success, whichever tier it was for. An id that isn't a number
// yields an empty optional, which equals no int, so such an item never reacts.
void RedPacketItem::OnWithdrawSuccess(int id) {
    if (TierId(_withdrawConfig.id) != id) return;
    // The reply brings the new balance; the player data brings the updated list of withdrawn tiers.
    Quillnet::QnHttpRequest::RequestPlayerData();
    RefreshButton();
    if (auto* screen = gameObject()->GetComponentInParent<RedPacketBorderUI>()) {
        screen->transform()->SetAsLastSibling();
        screen->PlaySuccess();
    }
}

void RedPacketItem::OnEnable() {
    UpdatableBehaviour::OnEnable();
    // Picks up a tier that changed while the item was disabled. Before the first Inits the index
    // is still -1 and there is nothing to show.
    if (_isInit) Inits(_index);
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Add(this, &RedPacketItem::OnWithdrawSuccess);
}

void RedPacketItem::OnDisable() {
    UpdatableBehaviour::OnDisable();
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Remove(this, &RedPacketItem::OnWithdrawSuccess);
}

}  // namespace Game
