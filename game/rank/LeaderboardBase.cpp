/*
 * Fills one leaderboard tab from the shared rank stores. Enabling the tab either reuses the page
 * it holds or requests a new one; the reply event then copies the player's entry and the page into
 * members, and the list's row callback reads from those. The handler is attached only while the
 * tab is enabled.
 */
#include "game/rank/LeaderboardBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/rank/MyRankInfo.h"
#include "game/rank/RankManager.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {

void LeaderboardBase::Awake() {
    if (!scrollView) return;
    scrollView->rowCount = 0;
    scrollView->fillRow = [this](engine::GameObject* row, int index) {
        // An index outside the current page leaves the row untouched.
        if (index < 0 || index >= static_cast<int>(otherDatas.size())) return;
        if (auto* item = row->GetComponent<RankItem>())
            item->Init(type, &otherDatas[static_cast<std::size_t>(index)]);
    };
    scrollView->Refresh();
}

void LeaderboardBase::OnEnable() {
    Quillnet::QnDataManager::onGetRankData.Add(this, &LeaderboardBase::OnGetRankData);
    const double now = engine::Engine::Current().time().time;
    // A page requested at 100 s is reused at 159 s and requested again at 160 s. The minute counts
    // from the request, not from the reply.
    if (_time && now - *_time < kCacheSeconds && !RankManager::UpdateLeaderboardNow) {
        if (scrollView && !otherDatas.empty()) scrollView->ScrollToTop();
        if (myRankInfo) myRankInfo->Init(type, &myData);
        return;
    }
    _time = now;
    RankManager::UpdateLeaderboardNow = false;
    Quillnet::QnHttpRequest::RequestRankData(GetRankName(type), false);
}

void LeaderboardBase::OnDisable() {
    Quillnet::QnDataManager::onGetRankData.Remove(this, &LeaderboardBase::OnGetRankData);
}

void LeaderboardBase::OnGetRankData(bool onlyMe) {
    if (onlyMe) return;
    auto* data = Quillnet::QnDataManager::Instance();
    const std::string name = GetRankName(type);
    // The event does not say which board it is for, so both stores are looked up by this tab's own
    // name.
    const auto page = data->rankDatas.find(name);
    const auto mine = data->myRankDatas.find(name);
    if (page == data->rankDatas.end() || mine == data->myRankDatas.end()) return;  // another board's reply
    myData = mine->second;
    if (myRankInfo) myRankInfo->Init(type, &myData);
    otherDatas = page->second;
    // Entries with an equal index keep the order they arrived in.
    std::stable_sort(otherDatas.begin(), otherDatas.end(),
                     [](const auto& a, const auto& b) { return a.index < b.index; });
    if (scrollView) {
        scrollView->rowCount = static_cast<int>(otherDatas.size());
        scrollView->Refresh();
    }
}

}  // namespace Game
