/*
 * Reads the system clock plus a shift, or a fixed instant while frozen. The shift and the frozen
 * instant are guarded by one mutex, so a reader never sees a half-made change.
 */
#include "devserver/Clock.h"

#include <chrono>
#include <ctime>

namespace devserver {

Millis Clock::SystemNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Millis Clock::Now() const {
    std::lock_guard lock(mutex_);
    return frozenAt_ ? *frozenAt_ : SystemNow() + shift_;
}

bool Clock::Frozen() const {
    std::lock_guard lock(mutex_);
    return frozenAt_.has_value();
}

void Clock::Set(Millis instant, bool frozen) {
    std::lock_guard lock(mutex_);
    shift_ = instant - SystemNow();
    frozenAt_ = frozen ? std::optional<Millis>(instant) : std::nullopt;
}

void Clock::Advance(Millis by) {
    std::lock_guard lock(mutex_);
    shift_ += by;
    if (frozenAt_) *frozenAt_ += by;
}

void Clock::SetFrozen(bool frozen) {
    std::lock_guard lock(mutex_);
    if (frozen && !frozenAt_) {
        // Computed here rather than through Now(), which would lock the same non-recursive mutex
        // again.
        frozenAt_ = SystemNow() + shift_;
    } else if (!frozen && frozenAt_) {
        // Time resumes from the frozen reading: frozen at 1000 with the system at 5000, the shift
        // becomes -4000.
        shift_ = *frozenAt_ - SystemNow();
        frozenAt_.reset();
    }
}

int HostUtcOffsetMinutes() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace devserver
