#pragma once
#include <mutex>
#include <optional>

#include "devserver/Calendar.h"

namespace devserver {

// The server's notion of now: the system clock, optionally shifted or frozen so tests can move "today"
// across calendar days and weeks. The "Date" header follows it too, so a client that trusts that header
// sees the same day as the server.
class Clock {
  public:
    explicit Clock(int utcOffsetMinutes) : utcOffsetMinutes_(utcOffsetMinutes) {}

    Millis Now() const;
    DayNumber Today() const { return LocalDay(Now(), utcOffsetMinutes_); }
    int UtcOffsetMinutes() const { return utcOffsetMinutes_; }
    bool Frozen() const;

    // From now on the clock reads `instant` and runs on from there (or stays there when frozen).
    void Set(Millis instant, bool frozen);
    void Advance(Millis by);
    void SetFrozen(bool frozen);

  private:
    static Millis SystemNow();

    mutable std::mutex mutex_;
    Millis shift_ = 0;
    std::optional<Millis> frozenAt_;
    const int utcOffsetMinutes_;
};

// The host's current offset from UTC in minutes, for the default calendar.
int HostUtcOffsetMinutes();

}  // namespace devserver
