#pragma once
#include <cstdint>

namespace engine {
class Random;
}

namespace Game {

// Uniform draws for envelope amounts, from the engine's reward stream. Bounds are 64-bit so that a table's
// summed weights or a band at the 32-bit limits cannot overflow.
struct RedDraw {
    // A uniform integer in [lo, hi]; lo when hi < lo.
    static int64_t Inclusive(int64_t lo, int64_t hi);
    static int64_t Inclusive(engine::Random& random, int64_t lo, int64_t hi);
};

}  // namespace Game
