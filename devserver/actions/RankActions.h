#pragma once
#include "devserver/actions/Action.h"

namespace devserver {

Json RankGet(ActionCall& call);                     // "rankGet"
Json GetWeekRankWithdrawConfig(ActionCall& call);   // "getWeekRankWithdrawConfig"
Json GetWeekRankCanWithdrawData(ActionCall& call);  // "getWeekRankCanWithdrawData"
Json WeekRankWithdraw(ActionCall& call);            // "weekRankWithdraw"
Json WeekRankWithdrawRecord(ActionCall& call);      // "weekRankWithdrawRecord"

// Where a player without an avatar of their own gets a generated one.
std::string GeneratedAvatarUrl(const std::string& avatarBase, std::int32_t playerId);

}  // namespace devserver
