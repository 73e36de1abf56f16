#pragma once
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_math {
template <class T>
T Add(const T& a, const T& b) {
    return a + b;
}
template <class T>
T Sub(const T& a, const T& b) {
    return a - b;
}
template <class T>
T Mul(const T& a, float s) {
    return a * s;
}
inline engine::Color Add(const engine::Color& a, const engine::Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline engine::Color Sub(const engine::Color& a, const engine::Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline engine::Color Mul(const engine::Color& a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
// A transform's local position and scale, tweened together.
struct LocalPose {
    Vec3 position;
    Vec3 scale;
};
inline LocalPose Add(const LocalPose& a, const LocalPose& b) {
    return {a.position + b.position, a.scale + b.scale};
}
inline LocalPose Sub(const LocalPose& a, const LocalPose& b) {
    return {a.position - b.position, a.scale - b.scale};
}
inline LocalPose Mul(const LocalPose& a, float s) {
    return {a.position * s, a.scale * s};
}
}  // namespace tween_math

// A tween of one value read through a getter and written through a setter. T needs +, - and * float
// (float, Vec2, Vec3) or overloads in tween_math (Color, LocalPose).
template <class T>
class ValueTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter get, Setter set, T to, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), end_(to) {}

    // Known once started.
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

  protected:
    void Startup() override {
        const T current = get_ ? get_() : T{};
        const T given = relative() ? tween_math::Add(current, to_) : to_;
        start_ = from() ? given : current;
        end_ = from() ? current : given;
        change_ = tween_math::Sub(end_, start_);
    }

    void Apply(double t, const Motion& step) override {
        if (!set_) return;
        const int incrementalLoops = step.incrementalLoops;
        if (incrementalLoops == 0) {
            // The ends are set exactly rather than computed, so that a tween lands on its end value.
            if (t == 0) return set_(start_);
            if (t == 1) return set_(end_);
        }
        set_(tween_math::Add(start_, tween_math::Mul(change_, static_cast<float>(incrementalLoops + t))));
    }

    void ReleaseResources() override {
        get_ = nullptr;
        set_ = nullptr;
    }

  private:
    Getter get_;
    Setter set_;
    T to_;
    T start_{};
    T end_;
    T change_{};
};

}  // namespace engine
