#include "engine/tween/Vibration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Next heading: straight back from the previous one, turned by up to `randomness` degrees either way.
float NextHeading(Random& random, float previous, float randomness) {
    return previous + 180.0f + random.Range(-randomness, randomness);
}
}  // namespace

namespace detail {
std::size_t ShakeWaypointCount(const ShakeSettings& s) {
    const float duration = std::max(0.0f, s.duration);
    const int segments = std::max(2, static_cast<int>(std::lround(std::max(0, s.vibrato) * duration)));
    return static_cast<std::size_t>(segments) + 1;
}

void FillShakeWaypoints(Random& random, const ShakeSettings& s, Vec3* points, std::size_t count) {
    const int segments = static_cast<int>(count) - 1;
    const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    points[0] = points[count - 1] = {};
    float heading = random.Range(0.0f, 360.0f);
    // z gets its own heading so a 3D strength does not tie depth to x.
    float depthHeading = s.strength.z != 0 ? random.Range(0.0f, 360.0f) : 0.0f;
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            heading = NextHeading(random, heading, randomness);
            if (s.strength.z != 0) depthHeading = NextHeading(random, depthHeading, randomness);
        }
        const float amp = s.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
        const float rad = heading * kDegToRad;
        points[static_cast<std::size_t>(i)] = {std::cos(rad) * s.strength.x * amp,
                                               std::sin(rad) * s.strength.y * amp,
                                               std::sin(depthHeading * kDegToRad) * s.strength.z * amp};
    }
}
}  // namespace detail

std::vector<Vec3> MakeShakeWaypoints(Random& random, const ShakeSettings& s) {
    std::vector<Vec3> points;
    MakeShakeWaypoints(random, s, points);
    return points;
}

Vec3 SampleWaypoints(std::span<const Vec3> w, double t) {
    if (w.empty()) return {};
    if (w.size() == 1 || t <= 0) return w.front();
    if (t >= 1) return w.back();
    const double f = t * static_cast<double>(w.size() - 1);
    const auto i = static_cast<std::size_t>(f);
    if (i + 1 >= w.size()) return w.back();
    return Lerp(w[i], w[i + 1], static_cast<float>(f - static_cast<double>(i)));
}

float PunchCurve(double t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // An odd number of half swings so the curve ends on the rest value; the envelope decays linearly.
    const double halfSwings = 1.0 + 2.0 * std::max(0, vibrato);
    double s = std::sin(t * std::numbers::pi * halfSwings) * (1.0 - t);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return static_cast<float>(s);
}

}  // namespace engine
