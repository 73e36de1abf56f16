/*
 * Carries a point along a sampled path. Startup reads the start once and builds the path, and
 * Apply then turns eased progress into a point for the setter.
 */
#include "engine/tween/PathTween.h"

#include <utility>

namespace engine {

PathTween::PathTween(Getter get, Setter set, std::vector<Vec3> points, float duration, PathType type,
                     int resolution)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      points_(std::move(points)),
      type_(type),
      resolution_(resolution) {}

void PathTween::Startup() {
    const Vec3 start = get_ ? get_() : Vec3{};
    std::vector<Vec3> all;
    all.reserve(points_.size() + 1);
    all.push_back(start);
    for (const Vec3& p : points_) all.push_back(relative() ? start + p : p);
    path_.Build(all, type_, resolution_);
}

void PathTween::Apply(double t, const Motion& step) {
    const int incrementalLoops = step.incrementalLoops;
    if (!set_ || path_.samples().empty()) return;
    // Eased values outside 0..1 stop at the path's ends.
    Vec3 p = path_.AtFraction(static_cast<float>(t));
    // Shifts by the path's net movement per loop: from x = 0 to x = 4, loop index 2 adds 8.
    if (incrementalLoops > 0)
        p = p + (path_.samples().back() - path_.samples().front()) * static_cast<float>(incrementalLoops);
    set_(p);
}

void PathTween::ReleaseResources() {
    get_ = nullptr;
    set_ = nullptr;
}

}  // namespace engine
