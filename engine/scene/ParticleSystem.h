#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {

// One particle at the system's current time, in world units.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    Vec2 size;           // drawn width and height
    float rotation = 0;  // degrees, counter-clockwise in the world
    Color color;
    float age = 0, life = 0;  // seconds
};

// A burst of `burstCount` particles. The motion is a closed form of the time since Play and the seed Play
// draws, so it is the same whatever the frame steps. Particles start on the shape and fly in a random
// direction; the shape and the directions follow the object's transform, while each particle's own
// orientation is `startRotation` in the world (so a streak stays a streak when the emitter is turned).
// Nothing is drawn once the play has ended.
class ParticleSystem : public Renderer {
  public:
    enum class StopAction { None, Disable, Destroy, Callback };
    enum class Shape { Point, Line, Circle };
    enum class SizeOverLife { Constant, Shrink, Grow, Pop };

    float duration = 1;  // seconds of emission and life
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

  private:
    // Beside the settings an activation and a frame read first, so they share a cache line.
    bool playing_ = false;
    float elapsed_ = 0;
    uint32_t seed_ = 0;
    uint32_t cycle_ = 0;  // loops played, so every loop differs

  public:
    float startRotation = 0;  // radians
    Color startColor = Color::White();
    int burstCount = 12;
    float startSpeed = 2;
    float startSize = 0.2f;
    StopAction stopAction = StopAction::None;
    Event<> stopped;  // raised once when a play ends

    // Looks. A sprite keeps its aspect (height = size); without one a soft round glow is drawn.
    SpriteRef sprite;
    Shape shape = Shape::Point;
    float shapeLength = 1;       // Line: along the object's x axis, centred
    float shapeRadius = 0.5f;    // Circle: particles start inside it and fly outwards
    float emissionDuration = 0;  // the burst is spread over this many seconds (0: all at once)
    float startLifetime = 0;     // seconds; 0: until the end of the play
    float lifetimeRandom = 0;    // 0..1 share a particle's life may be shorter
    float speedRandom = 0.5f;    // 0..1 share a particle's speed may be lower
    float sizeRandom = 0.3f;     // 0..1 share a particle's size may be smaller
    float direction = 90;        // degrees in the object's space, 0 = +x, 90 = up
    float spread = 360;          // degrees of the cone around `direction`
    float gravity = 0;           // world units per second squared, downwards in the world
    float drag = 0;              // per second; slows particles exponentially
    float spin = 0;              // degrees per second, random sign and amount up to this
    float stretch = 0;           // seconds: lengthens a particle along its motion by speed * stretch
    float fadeIn = 0;            // share of a life spent fading in
    bool fadeOut = true;         // fades out over the life
    SizeOverLife sizeOverLife = SizeOverLife::Shrink;
    Color secondColor = Color::Clear();  // when not clear, each particle picks a colour between the two

    ParticleSystem() : Renderer(Kind::Particles) {}

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }
    uint32_t seed() const { return seed_; }
    // Replays from the start with a given seed (the engine's generator is left alone).
    void Play(uint32_t seed);

    // Particle `index` (0..burstCount-1) now; false when it is not alive.
    bool Evaluate(int index, Particle& out) const;
    // The same with the object's world matrix already at hand.
    bool Evaluate(int index, const Affine2D& world, Particle& out) const;
    int AliveCount() const;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Finish();
};

// The image drawn for particles without a sprite.
const SpriteRef& DefaultParticleSprite();

}  // namespace engine
