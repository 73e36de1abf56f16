#include "game/screens/MoneyText.h"

namespace Game {
namespace {
// Whole yuan and fen of a sum, without rounding (fen are whole already); 64-bit so INT32_MIN negates.
struct Yuan {
    bool negative;
    int64_t whole, fen;
};
Yuan Split(int32_t amount) {
    const int64_t a = amount;
    const int64_t m = a < 0 ? -a : a;
    return {a < 0, m / 100, m % 100};
}
}  // namespace

std::string YuanText(int32_t fen) {
    const Yuan y = Split(fen);
    std::string s = (y.negative ? "-" : "") + std::to_string(y.whole);
    if (y.fen == 0) return s;
    s += '.';
    s += static_cast<char>('0' + y.fen / 10);
    if (y.fen % 10) s += static_cast<char>('0' + y.fen % 10);
    return s;
}

std::string YuanFixed2(int32_t fen) {
    const Yuan y = Split(fen);
    std::string s = (y.negative ? "-" : "") + std::to_string(y.whole) + '.';
    s += static_cast<char>('0' + y.fen / 10);
    s += static_cast<char>('0' + y.fen % 10);
    return s;
}

}  // namespace Game
