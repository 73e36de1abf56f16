#pragma once
#include <cstdint>
#include <string>

#include "game/screens/MoneyText.h"

namespace Game {

// How the leaderboard screens write ranks and sums. Sums are fen; the screens show yuan.

// The rank in decimal, or "--" for an entry that is not ranked (rank 0 or less, or no value).
std::string RankNumberText(int32_t rank, int32_t value);
// "第12名".
std::string PlaceText(int32_t rank);
// A prize band's ranks: "1" when it holds one rank, else "4-10".
std::string BandRangeText(int32_t startIndex, int32_t endIndex);
// The settlement popup's rank for a player outside the ranked places.
inline constexpr const char* kUnrankedSettlementText = "1000+";

}  // namespace Game
