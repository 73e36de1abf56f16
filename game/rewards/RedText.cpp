/*
 * Formats sums with integer arithmetic on the parts that Split returns, and ratios by rounding to
 * a whole percent.
 */
#include "game/rewards/RedText.h"

#include <cmath>
#include <cstdlib>

namespace Game {
namespace {

// Sign, whole yuan and fen, in 64 bits so the most negative value negates.
struct Parts {
    bool negative;
    int64_t yuan;
    int fen;
};
// -188 gives a minus sign, 1 yuan and 88 fen, so the remainder is never negative and its digits
// can be written directly.
Parts Split(int32_t fen) {
    const int64_t a = std::llabs(int64_t{fen});
    return {fen < 0, a / 100, static_cast<int>(a % 100)};
}

}  // namespace

// 200 gives "2", 30 gives "0.3" and 105 gives "1.05": the tens digit is written even when it is 0,
// the last digit only when it isn't.
std::string RedText::Yuan(int32_t fen) {
    const Parts p = Split(fen);
    std::string s = (p.negative ? "-" : "") + std::to_string(p.yuan);
    if (p.fen == 0) return s;
    s += '.';
    s += static_cast<char>('0' + p.fen / 10);
    if (p.fen % 10) s += static_cast<char>('0' + p.fen % 10);
    return s;
}

std::string RedText::Fixed2(int32_t fen) {
    const Parts p = Split(fen);
    std::string s = (p.negative ? "-" : "") + std::to_string(p.yuan) + '.';
    s += static_cast<char>('0' + p.fen / 10);
    s += static_cast<char>('0' + p.fen % 10);
    return s;
}

std::string RedText::Percent(double ratio) {
    // Converting NaN, an infinity or a value beyond the 64-bit range to an integer is undefined,
    // so these are answered before the cast; NaN reads as "0%".
    if (!std::isfinite(ratio)) return ratio > 0 ? "100%" : "0%";
    const double whole = std::round(ratio * 100);  // std::round takes halves away from zero
    constexpr double kLimit = 1e15;
    if (std::fabs(whole) > kLimit) return whole > 0 ? "100%" : "0%";
    return std::to_string(static_cast<int64_t>(whole)) + "%";
}

}  // namespace Game
