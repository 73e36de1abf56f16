/*
 * Merges two separately requested lists into one and builds a line for each entry. RequestRecord
 * empties the buffer and starts a routine that waits; each reply handler appends its records and
 * raises _readyCount, and at two the routine goes on to BuildLines. The handlers are subscribed
 * before the requests go out, so no reply can slip by unheard. Disabling the popup ends both the
 * subscriptions and the wait.
 */
#include "game/rewards/RedPacketRecord.h"

#include <algorithm>

#include "game/rewards/RecoderItem.h"
#include "platform/PlatformDataHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {

// Only the number of replies is counted, not which list they brought, so the wait relies on each
// list being announced once per request.
constexpr int kRepliesNeeded = 2;  // tier withdrawals and weekly prizes

Quillnet::QnDataManager& Server() {
    return *Quillnet::QnDataManager::Instance();
}

}  // namespace

void RedPacketRecord::StartProc() {
    const Quillnet::QnUserData& account = Server().data;
    if (nickName) nickName->text = account.nickname;
    if (pid) pid->text = PlatformDataHelper::GetPid();
    if (playerId) playerId->text = std::to_string(account.playerId);
}

void RedPacketRecord::OnEnableProc() {
    Quillnet::QnDataManager::onWithdrawRecords.Add(this, &RedPacketRecord::OnWithdrawRecord);
    Quillnet::QnDataManager::onRankWithdrawRecords.Add(this, &RedPacketRecord::OnWeeklyWithdrawRecord);
    RequestRecord();
}

void RedPacketRecord::OnDisableProc() {
    Quillnet::QnDataManager::onWithdrawRecords.Remove(this, &RedPacketRecord::OnWithdrawRecord);
    Quillnet::QnDataManager::onRankWithdrawRecords.Remove(this, &RedPacketRecord::OnWeeklyWithdrawRecord);
    // Ends a wait that is still open, so no lines are built for a closed popup.
    StopCoroutine(_recordRoutine);
    _recordRoutine = {};
}

void RedPacketRecord::RequestRecord() {
    // Count and buffer are reset before the requests are sent; done afterwards, the reset could
    // throw away a reply that had already come. An older wait is stopped too, which leaves one
    // routine to build the lines.
    _readyCount = 0;
    _recordDatas.clear();
    Quillnet::QnHttpRequest::RequestWithdrawRecord();
    Quillnet::QnHttpRequest::RequestRankWithdrawRecord();
    if (_recordRoutine) StopCoroutine(_recordRoutine);
    _recordRoutine = StartCoroutine(RecordRoutine());
}

// The leading false marks a tier withdrawal, where the weekly handler writes true. The time is
// turned into ticks once here, so the sort needn't read the text at each comparison.
void RedPacketRecord::OnWithdrawRecord() {
    for (const auto& r : Server().withdrawRecords)
        _recordDatas.push_back({false, r.cash, r.status, r.insertTime, RecordData::Ticks(r.insertTime)});
    ++_readyCount;
}

void RedPacketRecord::OnWeeklyWithdrawRecord() {
    for (const auto& r : Server().rankWithdrawRecords)
        _recordDatas.push_back({true, r.cash, r.status, r.insertTime, RecordData::Ticks(r.insertTime)});
    ++_readyCount;
}

engine::Routine RedPacketRecord::RecordRoutine() {
    engine::WaitUntil bothArrived{[this] { return _readyCount >= kRepliesNeeded; }};
    co_await std::move(bothArrived);
    BuildLines();
    // Clears the handle so that a later RequestRecord doesn't try to stop a routine that has
    // ended.
    _recordRoutine = {};
}

void RedPacketRecord::BuildLines() {
    // Larger ticks come first; records of the same time keep the order in which they arrived.
    std::stable_sort(_recordDatas.begin(), _recordDatas.end(),
                     [](const RecordData& a, const RecordData& b) { return a.timeTicks > b.timeTicks; });
    if (!content) return;
    engine::Transform* parent = content->transform();
    // Going from the last child down keeps the remaining indices right even if a destroyed child
    // leaves its parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::GameObject::Destroy(parent->GetChild(i)->gameObject());
    if (!recoderItem) return;
    for (std::size_t i = 0; i < _recordDatas.size(); ++i) {
        engine::GameObject* obj = recoderItem->Instantiate(parent);
        auto* line = obj ? obj->GetComponent<RecoderItem>() : nullptr;
        if (!line) continue;
        obj->transform()->SetLocalPosition({0, 0, 0});
        obj->transform()->SetLocalScale(1);
        auto* rect = engine::RectTransform::Of(obj);
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->pivot = {0.5f, 1};
        // The position follows the record's index, so the third line lies at -224 and three
        // records make the content 336 high.
        rect->SetAnchoredPosition({0, -kLinePitch * static_cast<float>(i)});
        line->Inits(_recordDatas[i]);
    }
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       kLinePitch * static_cast<float>(_recordDatas.size()));
    if (emptyTip) emptyTip->SetActive(_recordDatas.empty());
}

}  // namespace Game
