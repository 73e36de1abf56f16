#include "game/rank/RankTexts.h"

#include <cstdlib>

namespace Game {
namespace {

// Whole yuan and the fen left over, in 64 bits so the most negative sum has a magnitude.
struct Yuan {
    bool negative;
    int64_t whole;
    int fen;
};

Yuan Split(int32_t fen) {
    const int64_t v = fen;
    const int64_t magnitude = v < 0 ? -v : v;
    return {v < 0, magnitude / 100, static_cast<int>(magnitude % 100)};
}

std::string TwoDigits(int n) {
    return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
}

}  // namespace

std::string RankNumberText(int32_t rank, int32_t value) {
    return rank > 0 && value != 0 ? std::to_string(rank) : "--";
}

std::string PlaceText(int32_t rank) {
    return "第" + std::to_string(rank) + "名";
}

std::string YuanShort(int32_t fen) {
    const Yuan y = Split(fen);
    std::string s = (y.negative ? "-" : "") + std::to_string(y.whole);
    if (y.fen == 0) return s;
    std::string decimals = TwoDigits(y.fen);
    if (decimals.back() == '0') decimals.pop_back();
    return s + "." + decimals;
}

std::string YuanFixed2(int32_t fen) {
    const Yuan y = Split(fen);
    return (y.negative ? "-" : "") + std::to_string(y.whole) + "." + TwoDigits(y.fen);
}

std::string BandRangeText(int32_t startIndex, int32_t endIndex) {
    if (startIndex == endIndex) return std::to_string(startIndex);
    return std::to_string(startIndex) + "-" + std::to_string(endIndex);
}

}  // namespace Game
