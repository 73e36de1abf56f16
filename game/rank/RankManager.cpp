/*
 * Turns server replies into the player's weekly rank state. MyRankLoop asks for the own entry, and
 * OnGetRankData stores the reply and keeps preRank, the saved baseline that GetMyRankStatus
 * compares with; UpdatePreRank moves that baseline to the current rank. Prize replies go through
 * OnGetMyRankReward, which notes a newly settled week and saves it.
 */
#include "game/rank/RankManager.h"

#include "engine/core/StaticReset.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/SettledWeek.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {

// The flag is static and outlives any manager, so an engine reset hook clears it. The comma
// expression exists to run the registration during static initialisation.
const bool kFlagResetRegistered =
    (engine::OnEngineReset([] { RankManager::UpdateLeaderboardNow = false; }), true);

UserGameData& Player() {
    return UserGameDataManager::Instance()->data;
}

}  // namespace

// The result points into myRewards, so use it at once rather than keep it across a reply that may
// change the list.
const Quillnet::QnRankRewardData* RankManager::MyReward() {
    for (const auto& reward : Quillnet::QnDataManager::Instance()->myRewards)
        if (reward.isValid) return &reward;
    return nullptr;
}

RankStatus RankManager::GetMyRankStatus() const {
    const int preRank = Player().preRank;
    // A preRank of 0 means there is no baseline yet, so there is no movement to report.
    if (preRank == 0 || !UserGameDataManager::Instance()->IsLogin() || !_myRank || !_myRank->IsValid())
        return RankStatus::NONE;
    // A smaller number is the better place: from preRank 8, index 5 is UP and index 12 is DOWN.
    if (_myRank->index < preRank) return RankStatus::UP;
    if (_myRank->index > preRank) return RankStatus::DOWN;
    return RankStatus::NONE;
}

void RankManager::UpdateMyRank() {
    Quillnet::QnHttpRequest::RequestRankData(kWeeklyRankName, true);
}

void RankManager::UpdatePreRank() {
    if (_myRank && _myRank->IsValid()) Player().preRank = _myRank->index;
}

const Quillnet::QnRankWithdrawConfig* RankManager::GetWeeklyRankWithdrawConfig(int index) {
    const auto& tables = Quillnet::QnDataManager::Instance()->rankWithdrawConfigs;
    const auto it = tables.find(kWeeklyRankName);
    if (it == tables.end()) return nullptr;
    // Both ends belong to the band: 4 to 10 takes rank 4 and rank 10. If bands overlap, the first
    // in the list wins.
    for (const auto& band : it->second)
        if (band.startIndex <= index && index <= band.endIndex) return &band;
    return nullptr;
}

void RankManager::OnAwake() {
    // Prizes that arrived before the manager existed (the start-up requests) count as well.
    OnGetMyRankReward();
}

void RankManager::OnStart() {
    StartCoroutine(MyRankLoop());
}

void RankManager::OnEnable() {
    Quillnet::QnDataManager::onGetRankData.Add(this, &RankManager::OnGetRankData);
    Quillnet::QnDataManager::onGetMyRankReward.Add(this, &RankManager::OnGetMyRankReward);
}

void RankManager::OnDisable() {
    Quillnet::QnDataManager::onGetRankData.Remove(this, &RankManager::OnGetRankData);
    Quillnet::QnDataManager::onGetMyRankReward.Remove(this, &RankManager::OnGetMyRankReward);
}

void RankManager::OnApplicationQuit() {
    UpdatePreRank();
}

engine::Routine RankManager::MyRankLoop() {
    const engine::WaitRealSeconds minute{kMyRankRefreshSeconds};
    for (;;) {
        co_await engine::NextFrame{};
        // While logged out the round is skipped, so a login is noticed here up to a minute later.
        if (UserGameDataManager::Instance()->IsLogin()) UpdateMyRank();
        co_await minute;
    }
}

void RankManager::OnGetRankData(bool onlyMe) {
    if (!onlyMe) return;
    const auto& mine = Quillnet::QnDataManager::Instance()->myRankDatas;
    const auto it = mine.find(kWeeklyRankName);
    if (it == mine.end()) return;  // an own entry of another leaderboard
    _myRank = it->second;
    UserGameData& player = Player();
    if (!_myRank->IsValid()) {
        // Weekly scores only rise within a week, so a ranked player losing the entry means the board was
        // settled and started afresh: the leaderboard button says so until the player looks.
        if (player.preRank > 0) player.isResetWeeklyRank = true;
        // Cleared after the test above, so further replies without an entry do not raise the mark
        // again once the player has looked.
        player.preRank = 0;
    } else if (player.preRank == 0) {
        // The first valid entry becomes its own baseline; a newly ranked player starts at NONE.
        player.preRank = _myRank->index;
    }
}

void RankManager::OnGetMyRankReward() {
    UserGameDataManager* users = UserGameDataManager::Instance();
    if (!NoteSettledWeek(users->data.rankHistory, Quillnet::QnDataManager::Instance()->myRewards,
                         engine::Engine::Current().DeviceUtcOffsetSeconds()))
        return;
    // A corrected rank for a week already shown leaves isShowSettlement true, so it is saved
    // without raising the mark.
    if (!users->data.rankHistory.isShowSettlement) users->data.isResetWeeklyRank = true;
    users->Save();
}

}  // namespace Game
