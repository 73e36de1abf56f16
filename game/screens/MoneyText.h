#pragma once
#include <cstdint>
#include <string>

namespace Game {

// Sums of fen shown in yuan. "0.##": up to two decimals without trailing zeros (12, 12.5, 0.05), which is
// also how a general number format prints a whole number of fen; "f2": always two decimals (12.50).
std::string YuanText(int32_t fen);
std::string YuanFixed2(int32_t fen);

}  // namespace Game
