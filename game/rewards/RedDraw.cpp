#include "game/rewards/RedDraw.h"

#include <limits>

#include "engine/Engine.h"

namespace Game {

int64_t RedDraw::Inclusive(int64_t lo, int64_t hi) {
    return Inclusive(engine::Engine::Current().rewardRandom(), lo, hi);
}

int64_t RedDraw::Inclusive(engine::Random& random, int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    // Callers' bounds come from 32-bit values (or sums of a few of them), so the span fits easily.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    // Rejection keeps every value equally likely, which a plain modulo would not.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() / span * span;
    uint64_t bits = 0;
    do {
        bits = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
    } while (bits >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + bits % span);
}

}  // namespace Game
