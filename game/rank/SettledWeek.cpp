/*
 * Finds the latest usable weekly prize in a list and compares its date with the week already
 * noted. A true result tells the caller that the history changed and needs saving.
 */
#include "game/rank/SettledWeek.h"

#include <optional>

#include "framework/time/DateParsing.h"
#include "game/rank/RankNames.h"

namespace Game {

bool NoteSettledWeek(RankHistory& history, const std::vector<Quillnet::QnRankRewardData>& prizes,
                     int deviceUtcOffsetSeconds) {
    const Quillnet::QnRankRewardData* newest = nullptr;
    std::optional<engine::DateTime> newestDate;
    for (const auto& prize : prizes) {
        if (!prize.isValid || prize.rankName != kWeeklyRankName) continue;
        const auto date = TarnFramework::ParseDateText(prize.recordDate, deviceUtcOffsetSeconds);
        if (!date) continue;
        // Strictly later, so of two prizes with the same date the first in the list stands.
        if (!newestDate || *date > *newestDate) {
            newest = &prize;
            newestDate = date;
        }
    }
    if (!newest) return false;
    if (*newestDate > history.recordDate) {
        history.index = newest->rankIndex;
        history.recordDate = *newestDate;
        history.isShowSettlement = false;
        return true;
    }
    // Noted rank 5, same date now with rank 4: the index becomes 4 and isShowSettlement stays as
    // it was.
    if (*newestDate == history.recordDate && newest->rankIndex != history.index) {
        history.index = newest->rankIndex;
        return true;
    }
    return false;
}

}  // namespace Game
