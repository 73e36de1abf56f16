#pragma once
#include <cstdint>
#include <string>

namespace Game {

// How the leaderboard screens write ranks and sums. Sums are fen; the screens show yuan.

// The rank in decimal, or "--" for an entry that is not ranked (rank 0 or less, or no value).
std::string RankNumberText(int32_t rank, int32_t value);
// "第12名".
std::string PlaceText(int32_t rank);
// Yuan with at most two decimals and no trailing zeros ("0.##"): 12345 -> "123.45", 1200 -> "12", 5 ->
// "0.05".
std::string YuanShort(int32_t fen);
// Yuan with exactly two decimals ("F2"): 500 -> "5.00".
std::string YuanFixed2(int32_t fen);
// A prize band's ranks: "1" when it holds one rank, else "4-10".
std::string BandRangeText(int32_t startIndex, int32_t endIndex);
// The settlement popup's rank for a player outside the ranked places.
inline constexpr const char* kUnrankedSettlementText = "1000+";

}  // namespace Game
