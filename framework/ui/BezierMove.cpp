/*
 * Samples a Bezier curve into a list of points and tweens the object through them. Each DoBezier
 * overload stores the point count first, because the path builders read it from the member, then
 * builds the path from the current position and hands it to MoveAlong.
 */
#include "framework/ui/BezierMove.h"

#include <algorithm>

namespace TarnFramework {

// The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
engine::Vec3 BezierUtils::Bezier2(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

// At t = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125.
engine::Vec3 BezierUtils::Bezier3(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                                  float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

std::vector<engine::Vec3> BezierMove::Bezier2Path(engine::Vec3 start, engine::Vec3 control,
                                                  engine::Vec3 end) const {
    // At least one point, so a zero or negative count still gives a path that ends at the target
    // and never divides by zero.
    const int n = std::max(1, static_cast<int>(_pointCount));
    std::vector<engine::Vec3> path;
    // Starts at 1 because the object already stands at the start. With n = 3, t is 1/3, 2/3 and 1,
    // so the last point is the end itself.
    for (int i = 1; i <= n; ++i)
        path.push_back(
            BezierUtils::Bezier2(start, control, end, static_cast<float>(i) / static_cast<float>(n)));
    return path;
}

std::vector<engine::Vec3> BezierMove::Bezier3Path(engine::Vec3 start, engine::Vec3 c1, engine::Vec3 c2,
                                                  engine::Vec3 end) const {
    const int n = std::max(1, static_cast<int>(_pointCount));
    std::vector<engine::Vec3> path;
    for (int i = 1; i <= n; ++i)
        path.push_back(
            BezierUtils::Bezier3(start, c1, c2, end, static_cast<float>(i) / static_cast<float>(n)));
    return path;
}

std::shared_ptr<engine::Tween> BezierMove::MoveAlong(std::vector<engine::Vec3> path, float dt) {
    // Tweens already on this transform are stopped first, or two of them would set its position at
    // once.
    engine::Tween::Kill(transform());
    return engine::Tween::Path(transform(), std::move(path), dt, engine::PathType::CatmullRom, 10);
}

std::shared_ptr<engine::Tween> BezierMove::DoBezier(engine::Vec3 control, engine::Vec3 end, float dt,
                                                    int pointCount) {
    _pointCount = static_cast<float>(pointCount);
    return MoveAlong(Bezier2Path(transform()->position(), control, end), dt);
}

std::shared_ptr<engine::Tween> BezierMove::DoBezier(engine::Vec3 c1, engine::Vec3 c2, engine::Vec3 end,
                                                    float dt, int pointCount) {
    _pointCount = static_cast<float>(pointCount);
    return MoveAlong(Bezier3Path(transform()->position(), c1, c2, end), dt);
}

}  // namespace TarnFramework
