#include "engine/tween/VibrateTween.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"

namespace engine {

VibrateTween::VibrateTween(Getter get, Setter set, const ShakeSettings& settings, bool snapping)
    : Tween(settings.duration),
      get_(std::move(get)),
      set_(std::move(set)),
      shake_(true),
      settings_(settings),
      snapping_(snapping) {
    SetEase(Ease::Linear);
}

VibrateTween::VibrateTween(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      shake_(false),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(elasticity) {
    SetEase(Ease::Linear);
}

void VibrateTween::Startup() {
    start_ = get_ ? get_() : Vec3{};
    // Drawn when it starts, from the cosmetic stream: a seeded run shakes the same way every time, and a
    // shake never changes what the game deals.
    if (shake_) MakeShakeWaypoints(Engine::Current().cosmeticRandom(), settings_, waypoints_);
}

void VibrateTween::Apply(double t, const Motion&) {
    if (!set_) return;
    Vec3 offset = shake_ ? SampleWaypoints(waypoints_, t) : punch_ * PunchCurve(t, vibrato_, elasticity_);
    if (snapping_) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    set_(start_ + offset);
}

void VibrateTween::ReleaseResources() {
    get_ = nullptr;
    set_ = nullptr;
}

}  // namespace engine
