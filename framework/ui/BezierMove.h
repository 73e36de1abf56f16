/*
 * Evaluates Bezier curves and moves a component's object along them by tweening through sampled
 * points.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace TarnFramework {

struct BezierUtils {
    static engine::Vec3 Bezier2(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
    static engine::Vec3 Bezier3(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
};

// Moves its object along a quadratic or cubic curve.
class BezierMove : public engine::Component {
  public:
    // Starts from the object's current position and replaces a tween already running on its
    // transform; pointCount stays in force for later path calls.
    std::shared_ptr<engine::Tween> DoBezier(engine::Vec3 controlPos, engine::Vec3 endPos, float dt,
                                            int pointCount);
    std::shared_ptr<engine::Tween> DoBezier(engine::Vec3 controlPos1, engine::Vec3 controlPos2,
                                            engine::Vec3 endPos, float dt, int pointCount);
    // Returns evenly spaced steps in t, not in distance; the start is left out and the end
    // included.
    std::vector<engine::Vec3> Bezier2Path(engine::Vec3 startPos, engine::Vec3 controlPos,
                                          engine::Vec3 endPos) const;
    std::vector<engine::Vec3> Bezier3Path(engine::Vec3 startPos, engine::Vec3 controlPos1,
                                          engine::Vec3 controlPos2, engine::Vec3 endPos) const;
    float pointCount() const { return _pointCount; }

  private:
    std::shared_ptr<engine::Tween> MoveAlong(std::vector<engine::Vec3> path, float dt);
    // Cut to a whole number and raised to at least 1 when a path is built; 3 applies until
    // DoBezier sets it.
    float _pointCount = 3;
};

}  // namespace TarnFramework
