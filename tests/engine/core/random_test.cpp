#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {
std::vector<uint32_t> Draw(Random& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.NextU32());
    return out;
}
}  // namespace

TEST(RandomTest, ASeedNamesOneSequenceOnEveryPlatform) {
    Random a(42), b(42), c(43);
    const auto first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));
    EXPECT_NE(first, Draw(c, 64));
    // Seeding again starts the sequence over.
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 64));
    // The algorithm itself is fixed (SplitMix64 seeding, xoshiro128**; values from an independent
    // implementation): a seed must replay the same game anywhere.
    Random known(1);
    EXPECT_EQ(Draw(known, 3), (std::vector<uint32_t>{1695105466u, 1423115009u, 634581793u}));
}

TEST(RandomTest, IntegerRangesStayInBoundsAndReachBothEnds) {
    struct Case {
        int lo, hi;
    };
    const std::vector<Case> cases = {{0, 1}, {0, 2}, {0, 8}, {-5, 5}, {-3, -1}, {100, 137}};
    Random r(7);
    for (const Case& c : cases) {
        bool sawLo = false, sawTop = false;
        for (int i = 0; i < 4000; ++i) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
            sawLo |= v == c.lo;
            sawTop |= v == c.hi - 1;
        }
        EXPECT_TRUE(sawLo && sawTop) << c.lo << ".." << c.hi;
    }
    // Empty and reversed ranges give their lower end; the widest range does not overflow.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.Range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatsStayInTheirUnitAndGivenRanges) {
    Random r(9);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
        const float w = r.Range(-2.5f, 4.0f);
        ASSERT_GE(w, -2.5f);
        ASSERT_LE(w, 4.0f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, SmallRangesAreDrawnEvenly) {
    // Chi-square over ten buckets with a fixed seed; 27.9 is the 0.1 % tail for nine degrees of freedom,
    // so only a skewed generator or range mapping fails it.
    Random r(2024);
    constexpr int kBuckets = 10, kDraws = 100000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(r.Range(0, kBuckets))];
    const double expected = static_cast<double>(kDraws) / kBuckets;
    double chi2 = 0;
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 27.9);
    // Successive draws are not tied to each other: pairs of bits fall in all four ways about equally.
    std::array<int, 4> pairs{};
    for (int i = 0; i < kDraws; ++i)
        ++pairs[static_cast<std::size_t>((r.NextU32() >> 31) * 2 + (r.NextU32() >> 31))];
    for (int p : pairs) EXPECT_NEAR(p, kDraws / 4, kDraws / 100);
}
