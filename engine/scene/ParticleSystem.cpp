/*
 * Works out each particle from scratch out of the seed, the loop count and the particle's index,
 * so no per-particle state is stored or stepped. Play sets the seed and resets the clock, Update
 * only advances that clock and wraps or ends the play, and Evaluate turns the two into one
 * particle's position, size, rotation and colour. Since Evaluate changes nothing, particles can be
 * asked for in any order and as often as needed.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/render/Paint.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;

// One step of the SplitMix64 generator: the state moves on by a fixed odd constant and the result
// is a scrambled copy of it, so neighbouring states give unrelated numbers.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform numbers in [0, 1) for one particle: the same seed, loop and index always give the same ones.
struct ParticleDice {
    uint64_t state;
    ParticleDice(uint32_t seed, uint32_t cycle, int index)
        : state((uint64_t{seed} << 32 | cycle) ^ (static_cast<uint64_t>(index) * 0xD1B54A32D192ED03ull)) {}
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24; the result can
    // therefore never round up to 1.
    float Next() { return static_cast<float>(SplitMix(state) >> 40) * (1.0f / 16777216.0f); }
};

float SizeFactor(ParticleSystem::SizeOverLife mode, float u) {
    switch (mode) {
        case ParticleSystem::SizeOverLife::Constant:
            return 1;
        case ParticleSystem::SizeOverLife::Shrink:
            return 1 - u;
        case ParticleSystem::SizeOverLife::Grow:
            return 0.25f + 0.75f * u;
        case ParticleSystem::SizeOverLife::Pop: {
            // Pops up with an overshoot in the first quarter of the life, then shrinks along a
            // parabola: at u = 0.625, k is 0.5 and the factor 0.75.
            if (u < 0.25f) return EvaluateEase(Ease::OutBack, u / 0.25f);
            const float k = (u - 0.25f) / 0.75f;
            return 1 - k * k;
        }
    }
    return 1;
}

float SpriteAspect(const SpriteRef& sprite) {
    if (!sprite) return 1;
    const Vec2 px = sprite->PixelSize();
    return px.y > 0 ? px.x / px.y : 1.0f;
}

}  // namespace

const SpriteRef& DefaultParticleSprite() {
    static const SpriteRef sprite = [] {
        auto s = std::make_shared<Sprite>();
        s->name = "ParticleGlow";
        s->image = PaintGlow(32, Color::White(), 1.6f, 0.6f);
        s->pixelsPerUnit = 32;
        return SpriteRef(s);
    }();
    return sprite;
}

void ParticleSystem::Play() {
    Play(Engine::Current().cosmeticRandom().NextU32());
}

void ParticleSystem::Play(uint32_t seed) {
    playing_ = true;
    elapsed_ = 0;
    cycle_ = 0;
    seed_ = seed;
}

void ParticleSystem::Stop() {
    // Stopping early runs the same stop action as a natural end; a second Stop does nothing.
    if (playing_) Finish();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ < duration) return;
    if (loop) {
        // The overshoot carries into the next loop, so 1.05 s in a 1 s loop goes on at 0.05 s. The
        // test on `duration` keeps fmod from dividing by zero.
        elapsed_ = duration > 0 ? std::fmod(elapsed_, duration) : 0;
        ++cycle_;
        return;
    }
    Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the stop action, so a Play called by a `stopped` listener is not undone here.
    playing_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            GameObject::Destroy(gameObject());
            break;
        case StopAction::Callback:
            stopped.Invoke();
            break;
    }
}

bool ParticleSystem::Evaluate(int index, Particle& out) const {
    return Evaluate(index, transform()->LocalToWorld(), out);
}

bool ParticleSystem::Evaluate(int index, const Affine2D& world, Particle& out) const {
    if (!playing_ || index < 0 || index >= burstCount) return false;
    ParticleDice dice(seed_, cycle_, index);
    // All eight numbers are drawn up front in a fixed order, even those the settings leave unused,
    // so changing one setting does not reshuffle the others. A new number belongs at the end.
    const float rEmit = dice.Next(), rLife = dice.Next(), rPos = dice.Next(), rAngle = dice.Next(),
                rSpeed = dice.Next(), rSize = dice.Next(), rColor = dice.Next(), rSpin = dice.Next();

    // Splits the emission time into `burstCount` equal slots with a random moment in each: 4
    // particles over 1 s put particle 2 between 0.5 and 0.75 s.
    const float emitAt =
        emissionDuration > 0 ? std::min(emissionDuration, duration) * (index + rEmit) / burstCount : 0.0f;
    const float remaining = duration - emitAt;
    float life =
        startLifetime > 0 ? startLifetime * (1 - std::clamp(lifetimeRandom, 0.f, 1.f) * rLife) : remaining;
    // No life outlasts the play, so particles are not cut off midway when a loop wraps.
    life = std::min(life, remaining);
    const float age = elapsed_ - emitAt;
    // Rejects particles not yet emitted as well as expired ones, and keeps `u` below within [0, 1)
    // with no division by zero.
    if (life <= 0 || age < 0 || age >= life) return false;
    const float u = age / life;

    // Start offset and direction in the object's space.
    Vec2 offset{};
    float angleDeg = direction + (rAngle - 0.5f) * spread;
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Line:
            offset = {(rPos - 0.5f) * shapeLength, 0};
            break;
        case Shape::Circle: {
            const float a = rAngle * 2 * std::numbers::pi_v<float>;
            // The square root spreads the starts evenly over the disc's area; without it they
            // would crowd the centre.
            const float r = shapeRadius * std::sqrt(rPos);
            offset = {std::cos(a) * r, std::sin(a) * r};
            // The start angle doubles as the heading, so `direction` and `spread` have no effect
            // on this shape.
            angleDeg = a * kDegPerRad;
            break;
        }
    }
    const float speed = startSpeed * (1 - std::clamp(speedRandom, 0.f, 1.f) * rSpeed);
    const float ar = angleDeg / kDegPerRad;
    const Vec2 v0 = world.ApplyVector({std::cos(ar) * speed, std::sin(ar) * speed});

    // Closed-form motion: exponential drag on the launch velocity, plain gravity.
    const float damp = drag > 0 ? std::exp(-drag * age) : 1.0f;
    // The integral of the drag factor from 0 to `age`. It approaches 1 / drag, so with a drag of 2
    // a particle never gets further than half a second at launch speed would take it.
    const float travel = drag > 0 ? (1 - damp) / drag : age;
    // Uses the matrix of this moment, not of the launch, so moving the object also moves particles
    // already in flight.
    const Vec2 origin = world.Apply(offset);
    out.position = {origin.x + v0.x * travel, origin.y + v0.y * travel - 0.5f * gravity * age * age};
    out.velocity = {v0.x * damp, v0.y * damp - gravity * age};
    out.age = age;
    out.life = life;

    // The square root of the area scale gives one factor for uneven scales: 4 by 1 counts as 2.
    // The absolute value covers mirrored objects.
    const float worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    const float s =
        startSize * (1 - std::clamp(sizeRandom, 0.f, 1.f) * rSize) * worldScale * SizeFactor(sizeOverLife, u);
    out.size = {s * SpriteAspect(sprite), s};
    out.rotation = startRotation * kDegPerRad + spin * (rSpin * 2 - 1) * age;
    if (stretch > 0) {
        const float vlen = std::hypot(out.velocity.x, out.velocity.y);
        // A particle nearly at rest has no usable heading, so it keeps the rotation from
        // `startRotation` and `spin`.
        if (vlen > 1e-4f) {
            out.rotation = std::atan2(out.velocity.y, out.velocity.x) * kDegPerRad;
            out.size.x += vlen * stretch;
        }
    }

    Color c = startColor;
    if (secondColor.a > 0) {
        c = {Lerp(startColor.r, secondColor.r, rColor), Lerp(startColor.g, secondColor.g, rColor),
             Lerp(startColor.b, secondColor.b, rColor), Lerp(startColor.a, secondColor.a, rColor)};
    }
    float alpha = 1;
    if (fadeIn > 0 && u < fadeIn) alpha *= u / fadeIn;
    // Falls slowly at first: halfway through the life the particle still has 0.75 of its alpha.
    if (fadeOut) alpha *= 1 - u * u;
    c.a *= alpha;
    out.color = c;
    return true;
}

int ParticleSystem::AliveCount() const {
    if (!playing_) return 0;
    const Affine2D m = transform()->LocalToWorld();
    Particle p;
    int n = 0;
    for (int i = 0; i < burstCount; ++i) n += Evaluate(i, m, p) ? 1 : 0;
    return n;
}

}  // namespace engine
