#include "game/screens/CountUp.h"

#include <algorithm>
#include <cmath>

namespace Game {

CountUp::CountUp(int startValue, int targetValue, float maxDuration, double startTime)
    : start_(startValue),
      target_(targetValue),
      maxDuration_(maxDuration),
      startTime_(startTime),
      lastStep_(startTime),
      value_(startValue) {}

int CountUp::Step(double now) {
    if (done_ || now - startTime_ >= maxDuration_ || value_ >= target_) {
        done_ = true;
        return target_;
    }
    const double range = static_cast<double>(target_) - start_;
    double d = maxDuration_ > 0 ? (now - lastStep_) / maxDuration_ * range : range;
    if (std::fabs(d) <= 1) d = d < 0 ? -1 : 1;
    value_ += d;
    lastStep_ = now;
    // A large step may pass the target; the label never shows more than it will end on.
    return static_cast<int>(std::min(value_, static_cast<double>(target_)));
}

CashCountUp::CashCountUp(float startValue, float targetValue, float maxDuration)
    : target_(targetValue), value_(startValue), increment_(0.01f) {
    const float steps = maxDuration / kStep;
    if ((targetValue - startValue) * 100 > steps) increment_ = (targetValue - startValue) / steps;
}

float CashCountUp::Step() {
    value_ = std::min(value_ + increment_, target_);
    // Float sums fall a hair short of the target (five times 0.01 is not 0.05).
    if (target_ - value_ < increment_ * 0.01f) value_ = target_;
    return value_;
}

}  // namespace Game
