/*
 * Checks that a particle burst follows from its seed and the time elapsed, and that it ends, turns
 * and fades as configured. A test sets the fields, calls Play with a seed, advances the engine in
 * fixed steps and asks Evaluate about each slot. The drawing test goes through a compositor
 * instead and reads its particle count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FrameCompositor.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
  protected:
    // Does not call Play, so a test can still change fields before it starts the run with a seed.
    ParticleSystem* Make(const char* name = "fx") {
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = 0.8f;
        ps->burstCount = 24;
        ps->startSpeed = 3;
        return ps;
    }

  public:
    // Public and static so that the free function RunOnce can use it. Slots for which Evaluate
    // returns false are left out, so an index in the result need not be the slot number.
    static std::vector<Particle> Alive(const ParticleSystem& ps) {
        std::vector<Particle> out;
        Particle p;
        for (int i = 0; i < ps.burstCount; ++i)
            if (ps.Evaluate(i, p)) out.push_back(p);
        return out;
    }

  protected:
    void Run(float seconds, float step) {
        // The small margin absorbs rounding in the summed t: 0.4 s at 0.05 s must give 8 steps,
        // not a ninth.
        for (float t = 0; t < seconds - 1e-5f; t += step) engine.Step(step);
    }
    Engine engine;
};

// One run in a world of its own: `steps` frames of `step` seconds, then the particles alive.
std::vector<Particle> RunOnce(uint32_t seed, float step, int steps) {
    Engine engine;
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->duration = 0.8f;
    ps->burstCount = 24;
    ps->startSpeed = 3;
    ps->gravity = 4;
    ps->drag = 1.5f;
    ps->spin = 90;
    ps->Play(seed);
    for (int i = 0; i < steps; ++i) engine.Step(step);
    // Alive returns copies, which outlive the engine and system destroyed on return.
    return ParticleTest::Alive(*ps);
}

TEST(ParticleDeterminism, SameSeedSameParticlesWhateverTheFrameSteps) {
    // Both runs reach 0.3 s, in 3 steps and in 30. Drag, gravity and spin are on, so motion that
    // depended on the step size would show.
    const auto coarse = RunOnce(42, 0.1f, 3);
    const auto fine = RunOnce(42, 0.01f, 30);
    ASSERT_EQ(coarse.size(), 24u);
    ASSERT_EQ(fine.size(), coarse.size());
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        EXPECT_NEAR(coarse[i].position.x, fine[i].position.x, 1e-3f) << i;
        EXPECT_NEAR(coarse[i].position.y, fine[i].position.y, 1e-3f) << i;
        EXPECT_NEAR(coarse[i].rotation, fine[i].rotation, 1e-2f) << i;
    }
    const auto other = RunOnce(43, 0.1f, 3);
    ASSERT_EQ(other.size(), coarse.size());
    EXPECT_NE(other[0].position.x, coarse[0].position.x);
}

TEST_F(ParticleTest, PlayEndsAfterItsDurationAndNothingIsDrawnAfterwards) {
    engine.SetScreenSize({450, 800});
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.4f;
    ParticleSystem* ps = Make();
    ps->stopAction = ParticleSystem::StopAction::Callback;
    int stops = 0;
    ps->stopped.Add([&] { ++stops; });
    ps->Play(1);
    FrameCompositor compositor;
    DrawList list;
    Run(0.4f, 0.05f);
    compositor.Compose(engine, list);
    EXPECT_EQ(compositor.stats().particles, 24);
    // Eight steps reached 0.4 s, half the duration; nine more reach 0.85 s, just past its end at
    // 0.8 s.
    Run(0.45f, 0.05f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ps->AliveCount(), 0);
    compositor.Compose(engine, list);
    EXPECT_EQ(compositor.stats().particles, 0);
}

TEST_F(ParticleTest, LineEffectTurnsVerticalWithStartRotationAndARotatedObject) {
    // An empty list gives -2e9, which passes the upper limits but fails the 4.5 lower ones, so
    // those also prove there are particles.
    auto spreadOf = [](const std::vector<Particle>& ps, bool xAxis) {
        float lo = 1e9f, hi = -1e9f;
        for (const Particle& p : ps) {
            const float v = xAxis ? p.position.x : p.position.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    ParticleSystem* row = Make("row");
    ParticleSystem* col = Make("col");
    for (ParticleSystem* ps : {row, col}) {
        ps->shape = ParticleSystem::Shape::Line;
        ps->shapeLength = 6.24f;
        ps->startSpeed = 0.2f;
        ps->Play(5);
    }
    col->transform()->SetLocalRotationZ(90);
    // Radians here, but degrees for the object's turn and the particle's rotation. The result must
    // be 90, not 180: the two turns do not add up.
    col->startRotation = std::numbers::pi_v<float> / 2;
    engine.Step(0.1f);
    const auto r = Alive(*row), c = Alive(*col);
    EXPECT_GT(spreadOf(r, true), 4.5f);
    EXPECT_LT(spreadOf(r, false), 0.5f);
    EXPECT_GT(spreadOf(c, false), 4.5f);
    EXPECT_LT(spreadOf(c, true), 0.5f);
    EXPECT_NEAR(r[0].rotation, 0, 1e-4f);
    EXPECT_NEAR(c[0].rotation, 90, 1e-3f);
}

TEST_F(ParticleTest, EmissionSpreadGravityAndFade) {
    ParticleSystem* ps = Make();
    ps->emissionDuration = 0.4f;
    ps->startLifetime = 0.3f;
    ps->gravity = 10;
    ps->direction = 90;
    ps->spread = 0;
    ps->Play(9);
    engine.Step(0.05f);
    const auto early = Alive(*ps);
    EXPECT_GT(early.size(), 0u);
    EXPECT_LT(early.size(), 24u);  // the rest wait for their turn
    // Brings the total to 0.3 s, still inside the 0.4 s emission window.
    for (int i = 0; i < 5; ++i) engine.Step(0.05f);
    // Launched straight up, gravity has turned the oldest ones back down.
    const auto later = Alive(*ps);
    ASSERT_FALSE(later.empty());
    const Particle& oldest = later.front();
    EXPECT_LT(oldest.velocity.y, 0);
    EXPECT_LT(oldest.color.a, 1);
    EXPECT_NEAR(oldest.position.x, 0, 1e-4f);
}

}  // namespace
