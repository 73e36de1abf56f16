#pragma once
#include <vector>

#include "game/rank/RankHistory.h"
#include "server/QnDataRecords.h"

namespace Game {

// Which event records a settled week: the server settles the weekly leaderboard into claimable prizes, so a
// claimable weekly prize whose week ("recordDate") is later than the one noted becomes the new history, due
// for the settlement popup. The same week arriving again (another reply, another start) changes nothing the
// player has seen; a corrected rank for it is taken without showing the popup again. Prizes of other
// leaderboards, claimed or expired ones, and dates that do not read are ignored.
// `deviceUtcOffsetSeconds` places a date that carries a zone. Returns whether the history changed.
bool NoteSettledWeek(RankHistory& history, const std::vector<Quillnet::QnRankRewardData>& prizes,
                     int deviceUtcOffsetSeconds);

}  // namespace Game
