#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SmallPool.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Vibration.h"

namespace engine {

// Shakes and punches: offsets around the value found at the start, which it ends on exactly.
class VibrateTween final : public Tween {
  public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    // Shake within `settings.strength`; `snapping` rounds the offsets to whole units.
    VibrateTween(Getter get, Setter set, const ShakeSettings& settings, bool snapping);
    // Punch by `punch`.
    VibrateTween(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity);

    std::span<const Vec3> waypoints() const { return waypoints_; }

  protected:
    void Startup() override;
    void Apply(double t, const Motion& step) override;
    void ReleaseResources() override;

  private:
    Getter get_;
    Setter set_;
    bool shake_;
    ShakeSettings settings_;
    bool snapping_ = false;
    Vec3 punch_{};
    int vibrato_ = 10;
    float elasticity_ = 1;
    Vec3 start_{};
    std::vector<Vec3, SmallPoolAllocator<Vec3>> waypoints_;
};

}  // namespace engine
