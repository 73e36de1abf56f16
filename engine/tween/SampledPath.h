#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

// A path through points, flattened into samples so that it can be walked at constant speed by distance.
class SampledPath {
  public:
    // Catmull-Rom takes `resolution` samples per segment; a linear path needs only the points themselves.
    void Build(std::span<const Vec3> points, PathType type, int resolution);

    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<Vec3>& samples() const { return samples_; }
    // Point at `distance` along the path, clamped to its ends.
    Vec3 AtDistance(float distance) const;
    Vec3 AtFraction(float fraction) const { return AtDistance(fraction * length()); }

  private:
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;  // path length up to each sample
};

}  // namespace engine
