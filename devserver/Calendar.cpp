/*
 * Converts between instants, day numbers and calendar dates, and formats and parses them as text.
 * Formatting finds the local day first, then splits what is left since that day's midnight into a
 * time. Parsing moves a Cursor over the text and builds the instant from the day number, the time
 * and the offset. The functions keep no state, and the offset is passed in by the caller.
 */
#include "devserver/Calendar.h"

#include <cstdio>

namespace devserver {
namespace {

// Division rounding toward negative infinity, so instants before 1970 fall on the right day.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division truncates toward zero: -1 / 86400000 is 0, and the correction makes it -1,
    // the day before the epoch.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1..12, as it indexes the table; ReadDate checks that before calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A read position in a text. Digits and Take move it only on success, so after a failed Take the
// caller can try another character at the same place.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool Digits(int count, int& out) {
        if (at + count > text.size()) return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        at += count;
        out = value;
        return true;
    }
    bool Take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool Done() const { return at == text.size(); }
};

bool ReadDate(Cursor& in, CivilDate& date) {
    if (!in.Digits(4, date.year) || !in.Take('-') || !in.Digits(2, date.month) || !in.Take('-') ||
        !in.Digits(2, date.day))
        return false;
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

}  // namespace

// Howard Hinnant's days-from-civil algorithm (proleptic Gregorian calendar).
DayNumber DaysFromCivil(const CivilDate& date) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 thus has y = 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp: 0 for March, 31 for April, 61 for
    // May.
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(DayNumber day) {
    const std::int64_t z = day + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days so that dividing by 365 gives the year. On the last day
    // of an era, 146096, they leave 145999, which gives 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 of the March-based year are January and February, which belong to the next
    // calendar year; the line below adds it.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

DayNumber LocalDay(Millis instant, int utcOffsetMinutes) {
    // With an offset of 480, 16:00 UTC on day 0 becomes 86400000 and so falls on day 1.
    return FloorDiv(instant + Millis{utcOffsetMinutes} * 60'000, kMillisPerDay);
}

Millis StartOfDay(DayNumber day, int utcOffsetMinutes) {
    return day * kMillisPerDay - Millis{utcOffsetMinutes} * 60'000;
}

// The added 7 keeps days before 1970 in range: day -1 gives (-1 + 7 + 3) % 7 = 2, a Wednesday.
int Weekday(DayNumber day) {
    // 1970-01-01 was a Thursday (3 when Monday is 0).
    return static_cast<int>(((day % 7) + 7 + 3) % 7);
}

DayNumber MondayOf(DayNumber day) {
    return day - Weekday(day);
}

std::string FormatDay(DayNumber day) {
    const CivilDate d = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::optional<DayNumber> ParseDay(std::string_view text) {
    Cursor in{text};
    CivilDate date;
    if (!ReadDate(in, date) || !in.Done()) return std::nullopt;
    return DaysFromCivil(date);
}

namespace {
struct TimeOfDay {
    int hour, minute, second;
};

// Expects a value within one day, which callers get by subtracting the start of the same local
// day. Milliseconds are dropped: 45296789 gives 12:34:56.
TimeOfDay SplitDay(Millis sinceMidnight) {
    const auto seconds = static_cast<int>(sinceMidnight / 1000);
    return {seconds / 3600, seconds / 60 % 60, seconds % 60};
}
}  // namespace

std::string FormatLocal(Millis instant, int utcOffsetMinutes) {
    const DayNumber day = LocalDay(instant, utcOffsetMinutes);
    const CivilDate d = CivilFromDays(day);
    const TimeOfDay t = SplitDay(instant - StartOfDay(day, utcOffsetMinutes));
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, t.hour,
                  t.minute, t.second);
    return text;
}

std::string FormatUtcIso(Millis instant) {
    const DayNumber day = LocalDay(instant, 0);
    const CivilDate d = CivilFromDays(day);
    const TimeOfDay t = SplitDay(instant - StartOfDay(day, 0));
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, t.hour,
                  t.minute, t.second);
    return text;
}

std::string FormatHttpDate(Millis instant) {
    // The order starts at Monday to match the index Weekday returns.
    static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const DayNumber day = LocalDay(instant, 0);
    const CivilDate d = CivilFromDays(day);
    const TimeOfDay t = SplitDay(instant - StartOfDay(day, 0));
    char text[48];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[Weekday(day)], d.day,
                  kMonths[d.month - 1], d.year, t.hour, t.minute, t.second);
    return text;
}

std::optional<Millis> ParseIsoTime(std::string_view text, int utcOffsetMinutes) {
    Cursor in{text};
    CivilDate date;
    if (!ReadDate(in, date)) return std::nullopt;
    int hour = 0, minute = 0, second = 0, millis = 0;
    if (!in.Done()) {
        // Whatever follows the date must start a time, so a date with only a zone, such as
        // "2024-01-01Z", is refused.
        if (!in.Take('T') && !in.Take(' ')) return std::nullopt;
        if (!in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute)) return std::nullopt;
        if (in.Take(':')) {
            if (!in.Digits(2, second)) return std::nullopt;
            if (in.Take('.')) {
                int digits = 0;
                while (!in.Done() && in.text[in.at] >= '0' && in.text[in.at] <= '9') {
                    // Digits after the third are read but ignored, and the loop below pads short
                    // fractions: ".5" becomes 500 and ".123456" becomes 123.
                    if (digits < 3) millis = millis * 10 + (in.text[in.at] - '0');
                    ++digits;
                    ++in.at;
                }
                if (digits == 0) return std::nullopt;
                for (int i = digits; i < 3; ++i) millis *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    int offset = utcOffsetMinutes;
    if (in.Take('Z')) {
        offset = 0;
    } else if (!in.Done()) {
        // The sign is read before Take moves the cursor past it.
        const bool negative = in.text[in.at] == '-';
        if (!in.Take('+') && !in.Take('-')) return std::nullopt;
        int oh = 0, om = 0;
        if (!in.Digits(2, oh)) return std::nullopt;
        // The colon is optional, so "+0800" is accepted as well as "+08:00".
        in.Take(':');
        if (!in.Digits(2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (!in.Done()) return std::nullopt;
    const Millis local =
        DaysFromCivil(date) * kMillisPerDay + ((hour * 60 + minute) * 60 + second) * Millis{1000} + millis;
    // Local time is ahead of UTC by the offset, so it is subtracted: "1970-01-01T08:00+08:00"
    // gives 28800000 - 480 * 60000 = 0.
    return local - Millis{offset} * 60'000;
}

}  // namespace devserver
