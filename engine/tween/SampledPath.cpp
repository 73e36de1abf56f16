/*
 * Flattens points into samples with a running length, so that a distance can be found by binary
 * search and interpolated. Build fills both arrays to the same size and replaces any earlier path;
 * the queries only read them.
 */
#include "engine/tween/SampledPath.h"

#include <algorithm>

namespace engine {
namespace {
// Uniform Catmull-Rom between p1 and p2.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f *
               (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}
}  // namespace

void SampledPath::Build(std::span<const Vec3> points, PathType type, int resolution) {
    samples_.clear();
    cumulative_.clear();
    // A repeated point would make a zero-length segment, which a Catmull-Rom curve turns into a loop.
    std::vector<Vec3> pts;
    pts.reserve(points.size());
    for (const Vec3& p : points)
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    // Without this, n - 1 below would wrap around for an empty list.
    if (pts.empty()) return;
    const std::size_t n = pts.size();
    const int steps = type == PathType::CatmullRom ? std::max(1, resolution) : 1;
    samples_.reserve((n - 1) * static_cast<std::size_t>(steps) + 1);
    samples_.push_back(pts[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p1 = pts[i], p2 = pts[i + 1];
        // The first and last segments lack an outer neighbour, so their end point is used twice:
        // for A, B, C the segments use A, A, B, C and A, B, C, C.
        const Vec3 p0 = i > 0 ? pts[i - 1] : p1;
        const Vec3 p3 = i + 2 < n ? pts[i + 2] : p2;
        for (int s = 1; s < steps; ++s)
            samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(steps)));
        samples_.push_back(p2);  // exact, so the path passes through every point
    }
    cumulative_.reserve(samples_.size());
    cumulative_.push_back(0);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + Length(samples_[i] - samples_[i - 1]));
}

Vec3 SampledPath::AtDistance(float distance) const {
    if (samples_.empty()) return {};
    if (distance <= 0) return samples_.front();
    if (distance >= length()) return samples_.back();
    // The checks above leave a distance strictly inside the path, so the result is never end().
    // With lengths 0, 2, 6 and distance 3, i is 2 and f is (3 - 2) / 4 = 0.25.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const auto i = static_cast<std::size_t>(it - cumulative_.begin());  // first sample past `distance`, >= 1
    const float span = cumulative_[i] - cumulative_[i - 1];
    const float f = span > 0 ? (distance - cumulative_[i - 1]) / span : 0.0f;
    return Lerp(samples_[i - 1], samples_[i], f);
}

}  // namespace engine
