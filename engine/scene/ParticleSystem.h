#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst of particles. The simulation and drawing live with the renderer; the scene sees play, stop and
// the stop notice.
class ParticleSystem : public Component {
public:
    enum class StopAction { None, Disable, Destroy, Callback };

    float duration = 1;  // seconds of emission and life
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    float startRotation = 0;  // radians
    Color startColor = Color::White();
    int burstCount = 12;
    float startSpeed = 2;
    float startSize = 0.2f;
    StopAction stopAction = StopAction::None;
    Event<> stopped;  // raised once when a play ends

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }
    uint32_t seed() const { return seed_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Finish();
    bool playing_ = false;
    float elapsed_ = 0;
    uint32_t seed_ = 0;
};

}  // namespace engine
