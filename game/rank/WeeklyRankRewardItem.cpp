/*
 * Fills one prize row, choosing its icon by position and its texts from the band.
 */
#include "game/rank/WeeklyRankRewardItem.h"

#include <algorithm>

#include "game/rank/RankTexts.h"

namespace Game {

void WeeklyRankRewardItem::Init(int index, const Quillnet::QnRankWithdrawConfig& band) {
    if (iconRoot) {
        const auto& icons = iconRoot->transform()->children();
        const int last = static_cast<int>(icons.size()) - 1;
        // Positions past the last icon reuse it: with 4 icons, index 6 shows icon 3. The inner max
        // keeps the clamp's bounds in order when there are no children.
        const int shown = std::clamp(index, 0, std::max(last, 0));
        for (int i = 0; i <= last; ++i)
            icons[static_cast<std::size_t>(i)]->gameObject()->SetActive(i == shown);
    }
    if (rankLabel) rankLabel->text = BandRangeText(band.startIndex, band.endIndex);
    if (rewardLabel) rewardLabel->text = YuanFixed2(band.cash) + "元";
}

}  // namespace Game
