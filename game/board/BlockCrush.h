#pragma once
#include <cstdint>
#include <vector>

namespace Game {

// What the last drop completed and earned.
struct BlockCrush {
    int32_t row = 0;
    int32_t col = 0;
    int32_t crushCount = 0;
    int32_t score = 0;
    std::vector<int32_t> rowForEffects;
    std::vector<int32_t> colForEffects;

    // A fresh result that keeps its list storage (one is made per drop).
    void Reset() {
        row = col = crushCount = score = 0;
        rowForEffects.clear();
        colForEffects.clear();
    }
};

}  // namespace Game
