#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time without a zone, to the microsecond, from 0001-01-01 to 9999-12-31 (proleptic
// Gregorian). Game values are device-local; only the Unix and HTTP conversions treat the value as UTC.
// Arithmetic clamps to [MinValue, MaxValue] instead of overflowing.
class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = 1'000'000;  // one tick is a microsecond
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    constexpr DateTime() = default;  // MinValue
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    // Out-of-range or impossible parts (February 30th, hour 24) are logged and give MinValue.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Microseconds since 0001-01-01T00:00:00, clamped to the valid range.
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromUnixSeconds(int64_t seconds);

    // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" with optional fraction and an optional "Z" or "+HH:MM" suffix.
    // The suffix is accepted and ignored: values are local to the device that wrote them.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // The zone suffix of such a text in seconds east of UTC ("Z" is 0); nullopt when it has none.
    static std::optional<int> ParseIsoZoneOffset(std::string_view text);
    // RFC 7231 IMF-fixdate, e.g. "Sun, 06 Nov 1994 08:49:37 GMT", as UTC.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    DateTime Date() const;  // midnight of the same day

    DateTime AddSeconds(double seconds) const;  // NaN leaves the value unchanged
    DateTime AddDays(int days) const;
    // Seconds from this value to `later` (negative when `later` is earlier).
    double SecondsUntil(DateTime later) const;

    int64_t ToUnixSeconds() const;  // floor, so times before 1970 round towards the past
    // "YYYY-MM-DDTHH:MM:SS", with ".ffffff" appended only when there is a sub-second part.
    std::string ToIso() const;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

    int64_t ticks_ = 0;
};

}  // namespace engine
