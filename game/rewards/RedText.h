#pragma once
#include <cstdint>
#include <string>

namespace Game {

// How the reward screens write sums of fen and progress. Sums are formatted from the whole fen, never
// through a float, so every balance shows exactly (a float holds only about seven digits).
struct RedText {
    // "0.##": at most two decimals, trailing zeros dropped (2, 1.88, 0.3).
    static std::string Yuan(int32_t fen);
    // "{0:0.##}元": an envelope amount.
    static std::string Amount(int32_t fen) { return Yuan(fen) + "元"; }
    // "f2" / "F2": always two decimals (12.50).
    static std::string Fixed2(int32_t fen);
    // "P0": a ratio as a whole percent, halves away from zero (0.333 -> "33%").
    static std::string Percent(double ratio);
};

}  // namespace Game
