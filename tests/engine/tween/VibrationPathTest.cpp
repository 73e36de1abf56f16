/*
 * Checks shake, punch and path tweens by stepping a real engine in fixed frames and reading the
 * transform back after each one. The tween tests look at bounds during the motion and at the exact
 * resting value once the tween has ended. Two tests go below the tweens and call the waypoint
 * generator and the sampled path directly, where single points, turns and clamping can be examined
 * without any easing or timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/tween/SampledPath.h"
#include "engine/tween/Vibration.h"

using namespace engine;
using tween_test::Near;

namespace {

struct VibrationPathTest : tween_test::World {
    // Local positions after each frame until the tween is gone.
    std::vector<Vec3> Track(const std::shared_ptr<Tween>& t, float dt, Vec3 (Transform::*read)() const) {
        std::vector<Vec3> out;
        // The cap of 10000 frames turns a tween that does not finish into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 10000 && t->IsActive(); ++i) {
            engine.Step(dt);
            out.push_back((tr->*read)());
        }
        return out;
    }
};

// Direction in the XY plane in degrees, from -180 to 180; {0, 1} gives 90. Differences between two
// headings can therefore pass 180 and need wrapping.
float Heading(Vec3 v) {
    return std::atan2(v.y, v.x) * 180.0f / 3.14159265f;
}

}  // namespace

TEST_F(VibrationPathTest, ShakeStaysWithinStrengthAndEndsExactlyOnTheStart) {
    struct Case {
        const char* name;
        Vec3 strength;
        bool useVec;
    };
    // The first case calls the overload that takes one float and passes only strength.x. Its z of
    // 0 is the expected bound: a single strength must shake x and y but leave depth alone.
    const Case cases[] = {{"float", {0.5f, 0.5f, 0}, false}, {"per axis", {2, 0.25f, 1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 start{3, -1, 5};
        tr->SetLocalPosition(start);
        auto t = c.useVec ? Tween::ShakePosition(tr, 0.5f, c.strength)
                          : Tween::ShakePosition(tr, 0.5f, c.strength.x);
        // Largest offset seen on each axis, which shows that the bounds below were not met merely
        // by standing still.
        Vec3 reach{};
        for (const Vec3& p : Track(t, 1 / 120.0f, &Transform::localPosition)) {
            const Vec3 d = p - start;
            EXPECT_LE(std::fabs(d.x), c.strength.x + 1e-5f);
            EXPECT_LE(std::fabs(d.y), c.strength.y + 1e-5f);
            EXPECT_LE(std::fabs(d.z), c.strength.z + 1e-5f);
            reach = {std::max(reach.x, std::fabs(d.x)), std::max(reach.y, std::fabs(d.y)),
                     std::max(reach.z, std::fabs(d.z))};
        }
        // Compared exactly, without a tolerance, because leftover error would add up over repeated
        // shakes of the same object.
        EXPECT_EQ(tr->localPosition(), start);
        // It really shook, on every axis that had strength.
        EXPECT_GT(reach.x, c.strength.x * 0.2f);
        EXPECT_GT(reach.y, c.strength.y * 0.2f);
        if (c.strength.z > 0) {
            EXPECT_GT(reach.z, c.strength.z * 0.1f);
        }
    }
}

// A seeded run shakes the same way every time, and shaking leaves the game's own stream untouched.
TEST_F(VibrationPathTest, ShakeIsDrawnFromTheSeededCosmeticStream) {
    // Seeds, shakes from the origin and returns the path. The position is reset because whole
    // paths are compared. The next number from the engine's stream must equal the first one of a
    // fresh Random with the same seed, which holds only if the shake drew nothing from it.
    auto run = [&](uint64_t seed) {
        engine.SeedRandom(seed);
        tr->SetLocalPosition({});
        auto path = Track(Tween::ShakePosition(tr, 0.3f, 1.0f), 1 / 60.0f, &Transform::localPosition);
        EXPECT_EQ(engine.random().NextU32(), Random(seed).NextU32());
        return path;
    };
    const auto a = run(42), b = run(42), c = run(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(VibrationPathTest, ShakeScaleAndRotationReturnToTheirStart) {
    tr->SetLocalScale(2);
    tr->SetLocalRotationZ(30);
    auto s = Tween::ShakeScale(tr, 0.4f, 0.5f);
    auto r = Tween::ShakeRotation(tr, 0.4f, 15);
    float maxTurn = 0;
    // 40 steps of 0.01 s cover the 0.4 s duration of both tweens, so both must be finished after
    // the loop.
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.01f);
        maxTurn = std::max(maxTurn, std::fabs(tr->localRotationZ() - 30));
        EXPECT_LE(std::fabs(tr->localScale().x - 2), 0.5f + 1e-5f);
    }
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(r->IsActive());
    EXPECT_EQ(tr->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(tr->localRotationZ(), 30.0f);
    EXPECT_GT(maxTurn, 3.0f);
    EXPECT_LE(maxTurn, 15.0f + 1e-4f);
}

TEST_F(VibrationPathTest, ShakeWaypointsTurnBackWithinRandomnessAndFade) {
    Random rng(5);
    ShakeSettings s;
    s.duration = 1;
    s.vibrato = 12;
    s.strength = {1, 1, 0};
    for (float randomness : {0.0f, 30.0f}) {
        SCOPED_TRACE(randomness);
        s.randomness = randomness;
        const auto w = MakeShakeWaypoints(rng, s);
        // 12 segments need 13 points, counting the start and the end.
        ASSERT_EQ(w.size(), 13u);  // vibrato * duration segments
        EXPECT_EQ(w.front(), (Vec3{}));
        EXPECT_EQ(w.back(), (Vec3{}));
        // Starts at 2 because the first point is the origin and has no heading to compare with,
        // and stops before the last point, which is the origin again. The remainder wraps the turn
        // into -180 to 180: headings of 20 then -170 differ by -190, less 180 is -370, which wraps
        // to -10, a turn of 10 degrees.
        for (std::size_t i = 2; i + 1 < w.size(); ++i) {
            // How far each heading turned away from straight back.
            float turn = std::fabs(std::remainder(Heading(w[i]) - Heading(w[i - 1]) - 180.0f, 360.0f));
            EXPECT_LE(turn, randomness + 1e-2f) << i;
            EXPECT_LT(Length(w[i]), Length(w[i - 1]) + 1e-6f) << "fades out";
        }
    }
    s.fadeOut = false;
    const auto steady = MakeShakeWaypoints(rng, s);
    // Without fading, each point between the two ends keeps the full strength of 1.
    for (std::size_t i = 1; i + 1 < steady.size(); ++i) EXPECT_NEAR(Length(steady[i]), 1.0f, 1e-5f);
}

TEST_F(VibrationPathTest, PunchSwingsOutAndSettlesOnTheStart) {
    tr->SetLocalScale(1);
    auto t = Tween::PunchScale(tr, 0.5f, 0.5f, 4, 0.5f);
    float most = 0, least = 0;
    for (const Vec3& s : Track(t, 0.005f, &Transform::localScale)) {
        // Offsets are measured from the resting scale of 1, so least goes below zero only when the
        // scale drops under its start.
        most = std::max(most, s.x - 1);
        least = std::min(least, s.x - 1);
    }
    EXPECT_EQ(tr->localScale(), (Vec3{1, 1, 1}));
    EXPECT_GT(most, 0.3f);
    EXPECT_LT(least, 0);             // swings past the start...
    // Strength 0.5 times elasticity 0.5 allows 0.25 backwards, so the scale has to stay above
    // 0.75.
    EXPECT_GT(least, -0.5f * 0.5f);  // ...but elasticity keeps those swings smaller
}

TEST_F(VibrationPathTest, LinearPathMovesAtConstantSpeedThroughEveryPoint) {
    tr->SetPosition({0, 0, 0});
    // The path begins at the current position, which is not in the list. Its total length of 4
    // over 4 seconds means one unit per second, or 0.5 per step below: after three steps the first
    // leg is used up and 0.5 of the second is done, giving {1, 0.5, 0}.
    auto t = Tween::Path(tr, {{1, 0, 0}, {1, 2, 0}, {1, 2, 1}}, 4.0f);  // lengths 1, 2, 1
    // Even spacing can be expected only with a linear ease; another curve would change the
    // distance covered per step.
    t->SetEase(Ease::Linear);
    const Vec3 expected[] = {{0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0},
                             {1, 1.5f, 0}, {1, 2, 0}, {1, 2, 0.5f}, {1, 2, 1}};
    for (const Vec3& e : expected) {
        engine.Step(0.5f);
        EXPECT_TRUE(Near(tr->position(), e));
    }
    EXPECT_EQ(tr->position(), (Vec3{1, 2, 1}));
    EXPECT_FALSE(t->IsActive());
}

TEST_F(VibrationPathTest, CatmullRomPathCurvesThroughEveryPointAtEvenSpeed) {
    tr->SetPosition({0, 0, 0});
    const std::vector<Vec3> points{{2, 0, 0}, {2, 2, 1}, {0, 2, 2}};
    auto t = Tween::Path(tr, points, 1.0f, PathType::CatmullRom, 16);
    t->SetEase(Ease::Linear);
    std::vector<Vec3> seen;
    // 400 steps of 1/400 s add up to the one second duration.
    for (int i = 0; i < 400; ++i) {
        engine.Step(1 / 400.0f);
        seen.push_back(tr->position());
    }
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(seen.back(), points.back());
    for (const Vec3& p : points) {
        float best = 1e9f;
        for (const Vec3& s : seen) best = std::min(best, Length(s - p));
        // The straight legs sum to about 6.5 units, so a frame covers a little over 0.016. The
        // nearest sample to a waypoint is then about half of that away at most, inside the 0.02
        // allowed.
        EXPECT_LT(best, 0.02f);
    }
    // Curved: the first leg bows away from the straight line y = 0 before turning up...
    float lowest = 0;
    for (const Vec3& s : seen) lowest = std::min(lowest, s.y);
    EXPECT_LT(lowest, -0.05f);
    // ...and the speed along it stays even.
    float lo = 1e9f, hi = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const float step = Length(seen[i] - seen[i - 1]);
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    // The longest step may exceed the shortest by less than 5 percent, although the legs differ in
    // length and curvature.
    EXPECT_LT(hi / lo, 1.05f);
}

TEST_F(VibrationPathTest, RelativePathIsOffsetFromTheStart) {
    tr->SetPosition({10, 10, 0});
    auto t = Tween::Path(tr, {{1, 0, 0}, {1, 1, 0}}, 1.0f);
    t->SetRelative();
    // One step spans the whole duration, so the tween lands on its last point: {10, 10, 0} plus
    // {1, 1, 0}.
    engine.Step(1);
    EXPECT_EQ(tr->position(), (Vec3{11, 11, 0}));
}

TEST(SampledPath, ClampsAndCopesWithRepeatedPoints) {
    SampledPath p;
    // The first two points coincide, and so do the third and fourth, which makes zero-length
    // segments. The straight distance is 3 + 4 = 7; the tolerance below leaves room for the curve.
    const Vec3 pts[] = {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    p.Build(pts, PathType::CatmullRom, 8);
    EXPECT_NEAR(p.length(), 7.0f, 0.3f);
    // Distances before the start or past the end give the end points themselves.
    EXPECT_EQ(p.AtDistance(-1), (Vec3{0, 0, 0}));
    EXPECT_EQ(p.AtDistance(100), (Vec3{3, 4, 0}));
    // Sweeps 0 to 7 in steps of 0.1, crossing the repeated points, where dividing by a zero length
    // would produce NaN.
    for (int i = 0; i <= 70; ++i) {
        const Vec3 v = p.AtDistance(i * 0.1f);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) << i;
    }
    SampledPath empty;
    // A path built from no points has to answer with the zero vector instead of reading a sample.
    empty.Build({}, PathType::Linear, 10);
    EXPECT_EQ(empty.AtFraction(0.5f), (Vec3{}));
}
