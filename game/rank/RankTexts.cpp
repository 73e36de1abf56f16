/*
 * Stateless text helpers: each result depends on the arguments alone.
 */
#include "game/rank/RankTexts.h"

namespace Game {

std::string RankNumberText(int32_t rank, int32_t value) {
    // Both conditions must hold, so rank 7 with value 0 gives "--".
    return rank > 0 && value != 0 ? std::to_string(rank) : "--";
}

std::string PlaceText(int32_t rank) {
    return "第" + std::to_string(rank) + "名";
}

std::string BandRangeText(int32_t startIndex, int32_t endIndex) {
    if (startIndex == endIndex) return std::to_string(startIndex);
    return std::to_string(startIndex) + "-" + std::to_string(endIndex);
}

}  // namespace Game
