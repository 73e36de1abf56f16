#pragma once
// Calendar arithmetic for the server clock. Instants are milliseconds since the Unix epoch (UTC); calendar
// days are counted in one fixed UTC offset, so "today" and the week boundary never move with the host's
// daylight saving or time-zone database.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

using Millis = std::int64_t;
using DayNumber = std::int64_t;  // days since 1970-01-01 in the server's offset

constexpr Millis kMillisPerDay = 86'400'000;

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

DayNumber DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(DayNumber day);

// The local calendar day that contains `instant`.
DayNumber LocalDay(Millis instant, int utcOffsetMinutes);
// The first instant of a local day.
Millis StartOfDay(DayNumber day, int utcOffsetMinutes);
// 0 = Monday ... 6 = Sunday.
int Weekday(DayNumber day);
DayNumber MondayOf(DayNumber day);

// "YYYY-MM-DD".
std::string FormatDay(DayNumber day);
// "YYYY-MM-DD" read back; nullopt when it is not a real date in that form.
std::optional<DayNumber> ParseDay(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" in local time: the form the client reads as a date-time.
std::string FormatLocal(Millis instant, int utcOffsetMinutes);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatUtcIso(Millis instant);
// RFC 7231 IMF-fixdate, the form of the HTTP "Date" header: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string FormatHttpDate(Millis instant);
// ISO-8601 "YYYY-MM-DD[T| ]HH:MM[:SS[.fff]]" followed by "Z", "+HH:MM", "-HH:MM" or nothing (local time
// in `utcOffsetMinutes`), or a plain "YYYY-MM-DD" (local midnight).
std::optional<Millis> ParseIsoTime(std::string_view text, int utcOffsetMinutes);

}  // namespace devserver
