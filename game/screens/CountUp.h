#pragma once

namespace Game {

// The steps of a label counting from one whole number up to another within a time limit: each step adds
// the share of the distance that the time since the previous step is of the limit, but at least 1. The first
// step comes at once and adds 1; the count ends showing the target once the limit has passed or the target
// is reached.
class CountUp {
  public:
    CountUp(int startValue, int targetValue, float maxDuration, double startTime);

    // The value to show at a step taken at `now` (same clock as the start time).
    int Step(double now);
    bool done() const { return done_; }

  private:
    int start_, target_;
    float maxDuration_;
    double startTime_, lastStep_;
    double value_;
    bool done_ = false;
};

// The same for money shown in yuan: steps of 0.05 s add 0.01, or the distance over the number of steps the
// time limit holds when that is more; the value never passes the target.
class CashCountUp {
  public:
    static constexpr float kStep = 0.05f;
    CashCountUp(float startValue, float targetValue, float maxDuration);

    float Step();
    bool done() const { return value_ >= target_; }
    float increment() const { return increment_; }

  private:
    float target_;
    float value_;
    float increment_;
};

}  // namespace Game
