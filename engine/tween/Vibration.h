#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

// Offsets that vibrate around a rest value and end back on it; shakes and punches sample them.
struct ShakeSettings {
    float duration = 1;
    Vec3 strength{1, 1, 0};  // largest offset per axis
    int vibrato = 10;        // direction changes per second
    float randomness = 90;   // degrees a new direction may turn away from straight back
    bool fadeOut = true;     // amplitude falls linearly to zero
};

// Waypoints of a shake: the first and last are zero, the ones between alternate around the rest value.
std::vector<Vec3> MakeShakeWaypoints(Random& random, const ShakeSettings& settings);
// The same into `out` (its storage is reused).
template <class Alloc>
void MakeShakeWaypoints(Random& random, const ShakeSettings& settings, std::vector<Vec3, Alloc>& out);

// Piecewise-linear through equally spaced waypoints, t in 0..1.
Vec3 SampleWaypoints(std::span<const Vec3> waypoints, double t);

// A punch: a push towards the punch direction that springs back and settles, t in 0..1. Returns the
// fraction of the punch vector; 0 at both ends. `elasticity` 0..1 scales the swings past the rest value.
float PunchCurve(double t, int vibrato, float elasticity);

namespace detail {
// Fills `count` waypoints (`count` is what ShakeWaypointCount gives).
void FillShakeWaypoints(Random& random, const ShakeSettings& settings, Vec3* points, std::size_t count);
std::size_t ShakeWaypointCount(const ShakeSettings& settings);
}  // namespace detail

template <class Alloc>
void MakeShakeWaypoints(Random& random, const ShakeSettings& settings, std::vector<Vec3, Alloc>& out) {
    out.assign(detail::ShakeWaypointCount(settings), Vec3{});
    detail::FillShakeWaypoints(random, settings, out.data(), out.size());
}

}  // namespace engine
