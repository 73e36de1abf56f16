/*
 * Feeds the prize-band table to a list view. Bind sets just the row count and refreshes, while
 * fillRow looks the table up again for the row it is given. Awake installs fillRow before its
 * first Bind, and later binds come from OnEnable or from bands arriving while the panel is
 * enabled.
 */
#include "game/rank/WeeklyRankRewardPanel.h"

#include "game/rank/RankNames.h"
#include "game/rank/WeeklyRankRewardItem.h"
#include "server/QnDataManager.h"

namespace Game {
namespace {

// The pointer leads into the manager's table, so callers fetch it anew instead of storing it.
const std::vector<Quillnet::QnRankWithdrawConfig>* Bands() {
    const auto& tables = Quillnet::QnDataManager::Instance()->rankWithdrawConfigs;
    const auto it = tables.find(kWeeklyRankName);
    return it == tables.end() ? nullptr : &it->second;
}

}  // namespace

void WeeklyRankRewardPanel::Awake() {
    if (scrollView)
        scrollView->fillRow = [](engine::GameObject* row, int index) {
            const auto* bands = Bands();
            // The row count dates from the last Bind and the table may have changed since, so the
            // index is checked again.
            if (!bands || index < 0 || index >= static_cast<int>(bands->size())) return;
            if (auto* item = row->GetComponent<WeeklyRankRewardItem>())
                item->Init(index, (*bands)[static_cast<std::size_t>(index)]);
        };
    Bind();
}

// A table that arrived while the panel was away is bound when it shows again.
void WeeklyRankRewardPanel::OnEnable() {
    Quillnet::QnDataManager::onRankWithdrawConfigs.Add(this, &WeeklyRankRewardPanel::Bind);
    Bind();
    const auto* bands = Bands();
    if (scrollView && bands && !bands->empty()) scrollView->ScrollToTop();
}

void WeeklyRankRewardPanel::OnDisable() {
    Quillnet::QnDataManager::onRankWithdrawConfigs.Remove(this, &WeeklyRankRewardPanel::Bind);
}

void WeeklyRankRewardPanel::Bind() {
    if (!scrollView) return;
    const auto* bands = Bands();
    // With no table the count is 0, which empties the list.
    scrollView->rowCount = bands ? static_cast<int>(bands->size()) : 0;
    scrollView->Refresh();
}

}  // namespace Game
