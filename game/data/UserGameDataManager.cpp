/*
 * Bridges three stores: the player record `data`, the account record in QnDataManager, and the
 * server's replies. The two per-day counters are read and written through ApplyDayRule, which
 * first brings them to the current day. The three server events are handled between OnEnable and
 * OnDisable: player data overwrites the local scores, and a successful withdrawal takes the
 * account's paid total, uploads it and may invite a rating. Nothing here saves the record, so
 * changes stay in memory until a caller saves.
 */
#include "game/data/UserGameDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/TimeManager.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "game/screens/CommentBorderUI.h"
#include "platform/TrackHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {
namespace {

// The comma expression runs the registration while the constant is being initialised and then
// yields true. Being static, isGetPlayerData would otherwise keep its value across an engine
// reset.
const bool kFlagResetRegistered =
    (engine::OnEngineReset([] { UserGameDataManager::isGetPlayerData = false; }), true);

// The server sends integers as numbers or as decimal text.
std::optional<int32_t> ServerInt(const engine::Json& value) {
    if (auto n = engine::AsInt32(value)) return n;
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    int32_t out = 0;
    // from_chars stops at the first character it can't use, so `end` must reach the end of the
    // text. "42" gives 42, while "12a", "+5" and " 7" are rejected, "3000000000" fails as out of
    // range, and empty text fails too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return out;
}

// Truncated toward zero; beyond the 32-bit range it saturates.
int WholeSeconds(double seconds) {
    // std::clamp passes a NaN through, and converting that to int is undefined.
    if (std::isnan(seconds)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // The clamp has to come before the cast, since casting a double that int can't hold is
    // undefined. 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp(std::trunc(seconds), lo, hi));
}

const RedEnvelopeConfig& EnvelopeConfig() {
    return RedEnvelopeConfigService::Instance()->config;
}

}  // namespace

void UserGameDataManager::Init() {
    auto& account = Quillnet::QnDataManager::Instance()->data;
    if (account.playerId == 0) account.playerId = data.playerId;
}

bool UserGameDataManager::IsLogin() const {
    return !Quillnet::QnDataManager::Instance()->data.openId.empty();
}

// Resets on a different day, not just a later one, so a clock set back also resets the counter.
// With yesterday's key and value 5, the first call today stores today's key with resetValue; later
// calls today return the value unchanged.
int UserGameDataManager::ApplyDayRule(TarnFramework::TimeValue<int32_t>& counter, int resetValue) {
    const engine::DateTime today = TarnFramework::TimeManager::Today();
    if (counter.key != today) {
        counter.key = today;
        counter.value = resetValue;
    }
    return counter.value;
}

int UserGameDataManager::OnlineRedPackCount() {
    return ApplyDayRule(data.onlineRedPackCount, 0);
}

int UserGameDataManager::RefreshVideoLimit() {
    // The configured default is used just when the day changes, so a new default does not alter a
    // count already stamped with today.
    return ApplyDayRule(data.refreshVideoLimit, EnvelopeConfig().refreshLimitDefault);
}

void UserGameDataManager::SetOnlineRedPackCount(int count) {
    OnlineRedPackCount();
    data.onlineRedPackCount.value = count;
}

void UserGameDataManager::SetRefreshVideoLimit(int limit) {
    RefreshVideoLimit();
    // A negative maximum in the settings would make the range empty; 0 is the floor either way.
    const int max = std::max(0, EnvelopeConfig().refreshLimitMax);
    data.refreshVideoLimit.value = std::clamp(limit, 0, max);
}

// Not const, because the read may reset the counter. On the first call of a new day the limit is
// compared with 0.
bool UserGameDataManager::OnlineMax() {
    return OnlineRedPackCount() >= EnvelopeConfig().dailyMax;
}

int UserGameDataManager::OnlineLeftTime() const {
    // The fraction is dropped, so 0.9 seconds left counts as 0. The upper bound keeps an end time
    // far ahead, as after a clock change, from blocking longer than one cooldown: with a cooldown
    // of 300, an end 4000 seconds away gives 300, and one 20 seconds past gives 0.
    const int left = WholeSeconds(TarnFramework::TimeManager::Now().SecondsUntil(data.onlineRedPackTimeEnd));
    return std::clamp(left, 0, std::max(0, EnvelopeConfig().redPacCoolDown));
}

bool UserGameDataManager::OnlineValid() {
    return !OnlineMax() && OnlineLeftTime() <= 0;
}

// The server's values replace the local ones even when they are lower. Keys other than the three
// below are passed over.
void UserGameDataManager::OnGetPlayerData(const engine::Json& obj) {
    if (!obj.is_object()) {
        TarnFramework::Debugger::Log("UserGameDataManager: player data is not an object; ignored");
        return;
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        int32_t* target = nullptr;
        if (it.key() == "bestScore")
            target = &data.bestScore;
        else if (it.key() == "weeklyBestScore")
            target = &data.weeklyBest;
        else if (it.key() == "totalPay")
            target = &data.totalPay;
        if (!target) continue;
        // An unreadable value leaves its field as it was, and the loop goes on, so one bad entry
        // does not cost the others.
        if (auto value = ServerInt(it.value()))
            *target = *value;
        else
            TarnFramework::Debugger::Log("UserGameDataManager: player data \"" + it.key() +
                                         "\" is not an integer; kept " + std::to_string(*target));
    }
    // The reply has already stored "maxlevel" in the account record.
    data.totalScore = Quillnet::QnDataManager::Instance()->data.maxLevel;
}

// Copies the account's total instead of adding an amount, so handling the same success twice does
// not count it twice. The account record must already hold the new total when the event arrives.
void UserGameDataManager::TakeServerTotalPay() {
    data.totalPay = Quillnet::QnDataManager::Instance()->data.totalPay;
    Quillnet::QnHttpRequest::RequestUploadData("totalPay", data.totalPay, true);
}

void UserGameDataManager::InviteComment() {
    // The flag is read when the popup is scheduled, not again when the delay ends.
    if (data.isComment) return;
    TarnFramework::Utils::DelayInvoke(
        this, kCommentDelay, [] { TarnFramework::PopupManager::Instance()->Show<CommentBorderUI>(); });
}

void UserGameDataManager::OnWithdrawSuccess(int id) {
    TakeServerTotalPay();
    TrackHelper::GetCash(id, "normal");
    InviteComment();
}

// Same steps as a normal withdrawal, but without an id there is no cash event to track.
void UserGameDataManager::OnRankWithdrawSuccess() {
    TakeServerTotalPay();
    InviteComment();
}

// Each handler added here needs its counterpart in OnDisable, with the same object and method.
void UserGameDataManager::OnEnable() {
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Add(this, &UserGameDataManager::OnGetPlayerData);
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Add(this, &UserGameDataManager::OnWithdrawSuccess);
    Quillnet::QnHttpResponseEvent::onRankWithdrawSuccess.Add(this,
                                                             &UserGameDataManager::OnRankWithdrawSuccess);
}

void UserGameDataManager::OnDisable() {
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Remove(this, &UserGameDataManager::OnGetPlayerData);
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Remove(this, &UserGameDataManager::OnWithdrawSuccess);
    Quillnet::QnHttpResponseEvent::onRankWithdrawSuccess.Remove(this,
                                                                &UserGameDataManager::OnRankWithdrawSuccess);
}

}  // namespace Game
