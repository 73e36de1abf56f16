#pragma once
#include <cstdint>

namespace engine {

// Small deterministic generator (xoshiro128**), identical on every platform for a given seed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();
    float Range(float minInclusive, float maxInclusive);

  private:
    uint32_t s_[4]{};
};

}  // namespace engine
