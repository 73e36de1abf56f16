/*
 * Holds the latest server data and answers questions about withdrawals. Replies reach the handlers
 * through the events subscribed in OnEnable; a handler has QnDataHelper build the records,
 * replaces the stored ones and then raises this class's own event, so listeners already see the
 * new data. The withdrawal queries combine the options from the server with the persisted counters
 * and flags in `data`, matched by position in the list.
 */
#include "server/QnDataManager.h"

#include "framework/core/Debugger.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "server/QnDataHelper.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"

namespace Quillnet {

// Needs the request helper in place: QnHttpRequest::Init installs it before calling this, and
// without it each of these calls returns without sending.
void QnDataManager::Init() {
    QnHttpRequest::RequestLogin();
    QnHttpRequest::RequestCustomData("getLate");
    QnHttpRequest::RequestCustomData("getAdId");
    QnHttpRequest::RequestGameConfig();
}

// Replaces the whole list, so pointers or references into the old one end here. A reply that is
// not an object leaves an empty list, and the event is still raised.
void QnDataManager::OnWithdrawConfig(const engine::Json& obj) {
    withdrawConfigs = QnDataHelper::MakeWithdrawConfigs(obj);
    onWithdrawConfigs.Invoke();
}

void QnDataManager::OnWithdrawRecord(const engine::Json& arr) {
    withdrawRecords = QnDataHelper::MakeWithdrawRecords(arr);
    onWithdrawRecords.Invoke();
}

void QnDataManager::OnGetRankData(const engine::Json& reply, const std::string& rankName, bool onlyMe) {
    if (!HasMember(reply, "mine"))
        TarnFramework::Debugger::Log("QnDataManager: the " + rankName +
                                     " reply has no \"mine\"; own entry unranked");
    // Replaced on every reply, even one without "mine", so an old rank does not linger.
    myRankDatas[rankName] = QnDataHelper::MakeMyRankData(reply);
    if (!onlyMe) {
        // A page that did not come is not an empty board: the last one stays.
        const engine::Json* page = engine::FindMember(reply, "data");
        // An empty array passes this test and clears the stored page; only a missing or non-array
        // "data" keeps it.
        if (page && page->is_array())
            rankDatas[rankName] = QnDataHelper::MakeRankDatas(reply);
        else
            TarnFramework::Debugger::Log("QnDataManager: the " + rankName +
                                         " reply has no \"data\" list; the last page is kept");
    }
    // Passes the flag on so listeners can tell that the page was not touched when only the
    // player's own entry was asked for.
    onGetRankData.Invoke(onlyMe);
}

void QnDataManager::OnRankWithdrawConfig(const engine::Json& obj) {
    rankWithdrawConfigs = QnDataHelper::MakeRankWithdrawConfigs(obj);
    onRankWithdrawConfigs.Invoke();
}

void QnDataManager::OnRankWithdrawRecord(const engine::Json& arr) {
    rankWithdrawRecords = QnDataHelper::MakeRankWithdrawRecords(arr);
    onRankWithdrawRecords.Invoke();
}

void QnDataManager::OnGetRankRewardData(const engine::Json& arr) {
    myRewards = QnDataHelper::MakeRankRewardDatas(arr);
    onGetMyRankReward.Invoke();
}

void QnDataManager::OnGetCustomData(const engine::Json& reply) {
    QnDataHelper::HandleCustomData(reply);
}

// Comparing with the stored value keeps repeated platform events from uploading again: going from
// "A" to "B" uploads "B" once, and a second event with "B" sends nothing. Name and avatar are
// checked separately.
void QnDataManager::OnSetCustomData() {
    const std::string nickname = Game::PlatformDataHelper::GetNickname();
    if (nickname != data.nickname) {
        data.nickname = nickname;
        QnHttpRequest::RequestUploadData("nickname", nickname, false);
    }
    const std::string avatarUrl = Game::PlatformDataHelper::GetAvatarUrl();
    if (avatarUrl != data.avatarUrl) {
        data.avatarUrl = avatarUrl;
        QnHttpRequest::RequestUploadData("avatarurl", avatarUrl, false);
    }
}

// `data.withdrawRecord` holds flags by option position and is not the `withdrawRecords` history.
// An index past its end counts as not withdrawn, so the flag list may be shorter than the option
// list.
bool QnDataManager::IsWithdrawn(int index) const {
    return index >= 0 && index < static_cast<int>(data.withdrawRecord.size()) &&
           data.withdrawRecord[static_cast<std::size_t>(index)] == 1;
}

// `id` is a position in withdrawConfigs, not the text id of an option; out of range gives 0.
int QnDataManager::GetWithdrawVideoLimit(int id) const {
    if (id < 0 || id >= static_cast<int>(withdrawConfigs.size())) return 0;
    return withdrawConfigs[static_cast<std::size_t>(id)].videoNumLimit;
}

// Withdrawn is tested before the videos, so a used option stays 0 however many were watched. With
// a limit of 5, 4 videos give -1 and 5 give 1. Login days and level are not considered here;
// AnyValidWithdraw checks those.
int QnDataManager::GetWithdrawStatus(int index) const {
    if (index < 0 || index >= static_cast<int>(withdrawConfigs.size())) return -1;
    if (IsWithdrawn(index)) return 0;
    if (data.videoNum >= withdrawConfigs[static_cast<std::size_t>(index)].videoNumLimit) return 1;
    return -1;
}

// The pointer leads into withdrawConfigs and is good only until the next OnWithdrawConfig replaces
// the list.
const QnWithdrawConfig* QnDataManager::GetCurWithdrawConfig() const {
    for (std::size_t i = 0; i < withdrawConfigs.size(); ++i)
        if (!IsWithdrawn(static_cast<int>(i))) return &withdrawConfigs[i];
    return nullptr;
}

// All limits are inclusive and must be met by the same option: one asking for 3 login days, 5
// videos and level 10 passes with exactly 3, 5 and a `limit` of 10.
bool QnDataManager::AnyValidWithdraw(int limit) const {
    for (std::size_t i = 0; i < withdrawConfigs.size(); ++i) {
        const QnWithdrawConfig& c = withdrawConfigs[i];
        if (!IsWithdrawn(static_cast<int>(i)) && data.loginDay >= c.loginDayLimit &&
            data.videoNum >= c.videoNumLimit && limit >= c.levelLimit)
            return true;
    }
    return false;
}

void QnDataManager::OnEnable() {
    QnHttpResponseEvent::onWithdrawConfig.Add(this, &QnDataManager::OnWithdrawConfig);
    QnHttpResponseEvent::onWithdrawRecord.Add(this, &QnDataManager::OnWithdrawRecord);
    QnHttpResponseEvent::onGetRankData.Add(this, &QnDataManager::OnGetRankData);
    QnHttpResponseEvent::onRankWithdrawConfig.Add(this, &QnDataManager::OnRankWithdrawConfig);
    QnHttpResponseEvent::onRankWithdrawRecord.Add(this, &QnDataManager::OnRankWithdrawRecord);
    QnHttpResponseEvent::onGetRankRewardData.Add(this, &QnDataManager::OnGetRankRewardData);
    QnHttpResponseEvent::onGetCustomData.Add(this, &QnDataManager::OnGetCustomData);
    Game::PlatformEvent::updateDataEvent.Add(this, &QnDataManager::OnSetCustomData);
}

// Mirrors OnEnable line for line. A handler added there needs its Remove here, or it stays
// subscribed after the manager goes inactive.
void QnDataManager::OnDisable() {
    QnHttpResponseEvent::onWithdrawConfig.Remove(this, &QnDataManager::OnWithdrawConfig);
    QnHttpResponseEvent::onWithdrawRecord.Remove(this, &QnDataManager::OnWithdrawRecord);
    QnHttpResponseEvent::onGetRankData.Remove(this, &QnDataManager::OnGetRankData);
    QnHttpResponseEvent::onRankWithdrawConfig.Remove(this, &QnDataManager::OnRankWithdrawConfig);
    QnHttpResponseEvent::onRankWithdrawRecord.Remove(this, &QnDataManager::OnRankWithdrawRecord);
    QnHttpResponseEvent::onGetRankRewardData.Remove(this, &QnDataManager::OnGetRankRewardData);
    QnHttpResponseEvent::onGetCustomData.Remove(this, &QnDataManager::OnGetCustomData);
    Game::PlatformEvent::updateDataEvent.Remove(this, &QnDataManager::OnSetCustomData);
}

}  // namespace Quillnet
