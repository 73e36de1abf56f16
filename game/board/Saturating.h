#pragma once
#include <algorithm>
#include <cstdint>

namespace Game {

// Stored counters and scores stop at the 32-bit limits instead of wrapping: a record may already hold a
// counter at its limit, and a wrapped score would turn negative.
constexpr int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return Saturate(int64_t{a} + b);
}
constexpr void SaturatingIncrement(int32_t& counter) {
    counter = SaturatingAdd(counter, 1);
}

}  // namespace Game
