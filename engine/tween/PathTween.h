#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/SampledPath.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves a point from where it is at the start through `points`, at constant speed along the path (the ease
// shapes the progress). Relative: the points are offsets from the start. Incremental loops carry on from
// the last point.
class PathTween final : public Tween {
  public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    PathTween(Getter get, Setter set, std::vector<Vec3> points, float duration, PathType type,
              int resolution);

    // Built when the tween starts.
    const SampledPath& path() const { return path_; }

  protected:
    void Startup() override;
    void Apply(double t, const Motion& step) override;
    void ReleaseResources() override;

  private:
    Getter get_;
    Setter set_;
    std::vector<Vec3> points_;
    PathType type_;
    int resolution_;
    SampledPath path_;
};

}  // namespace engine
