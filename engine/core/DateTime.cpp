/*
 * Converts between calendar fields, text, Unix time and a single count of microseconds since
 * 0001-01-01. Field values are checked by ValidParts, then pass through DaysFromCivil to become
 * ticks; the date getters divide the ticks into days and come back through CivilFromDays. Parsing
 * runs on a Scanner that moves left to right, so each step relies on what the steps before it
 * consumed. Text that does not fit gives nullopt.
 */
#include "engine/core/DateTime.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kDaysBefore1970 = 719'162;  // 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = kDaysBefore1970 * DateTime::kTicksPerDay;
// Years 1 to 9999 hold 3,652,059 days; one tick less is the last microsecond of the final day.
constexpr int64_t kMaxTicks = 3'652'059 * DateTime::kTicksPerDay - 1;  // 9999-12-31T23:59:59.999999

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool ValidParts(int year, int month, int day, int hour, int minute, int second) {
    // The month test has to stay ahead of DaysInMonth, which indexes its table with month - 1.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

// Days since 0001-01-01 for a valid date (H. Hinnant's days_from_civil, shifted to year 1).
int64_t DaysFromCivil(int year, int month, int day) {
    // Years run from March here, which puts the leap day at the very end: January 2024 belongs to
    // y = 2023.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;  // y >= 0 here
    const int yoe = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: April is m = 1
    // and gives 31.
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146,097 days, and 306 days lie between 0000-03-01 and 0001-01-01. For
    // 1970-01-01, era is 4, yoe 369, doy 306 and doe 135,080, so the result is 584,388 + 135,080 -
    // 306 = 719,162, the same as kDaysBefore1970.
    return int64_t{era} * 146'097 + doe - 306;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil: splits the day count into era, year of era and day of a year that
// starts in March, then shifts back to January years.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;  // days counted from 0000-03-01
    const int64_t era = z / 146'097;
    const int doe = static_cast<int>(z - era * 146'097);
    // Takes the leap days out before dividing by 365. On the era's last day, 146,096, this is
    // (146,096 - 100 + 4 - 1) / 365 = 399; without the final term it would be 400, one year too
    // far.
    const int yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March, 0 to 11. Values 10 and 11 are January and February, which belong
    // to the next calendar year, hence the 1 added below.
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(era * 400) + yoe + (month <= 2 ? 1 : 0), month, day};
}

int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second) {
    const int64_t seconds = int64_t{hour} * 3600 + minute * 60 + second;
    return DaysFromCivil(year, month, day) * DateTime::kTicksPerDay + seconds * DateTime::kTicksPerSecond;
}

// Reads fixed-width fields left to right; any mismatch leaves it failed.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool PeekDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    bool Skip(char c) {
        if (!Peek(c)) return false;
        ++pos_;
        return true;
    }
    // A run that is too short fails after consuming the digits it did read, with `out` untouched,
    // so callers give up and do not try another form from there.
    bool Digits(int count, int& out) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!PeekDigit()) return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        out = value;
        return true;
    }
    bool Word(std::string_view word) {
        // pos_ never passes the end of the text, so substr cannot throw; a remainder shorter than
        // the word simply compares unequal.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    // Matches one of `words` and returns its index.
    template <std::size_t N>
    bool OneOf(const std::array<std::string_view, N>& words, int& index) {
        for (std::size_t i = 0; i < N; ++i) {
            // A failed Word does not move the position, so each candidate is tried at the same
            // spot.
            if (Word(words[i])) {
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Fraction digits after the separator, as microseconds; digits past the sixth are dropped.
bool ParseFraction(Scanner& in, int& micros) {
    // A separator with no digit after it is an error, not a zero fraction.
    if (!in.PeekDigit()) return false;
    micros = 0;
    int digits = 0;
    for (int digit; in.PeekDigit(); ++digits) {
        in.Digits(1, digit);
        if (digits < 6) micros = micros * 10 + digit;
    }
    // Scales short fractions up to six digits: "5" is read as 5 and becomes 500,000 microseconds.
    for (; digits < 6; ++digits) micros *= 10;
    return true;
}

// "Z", "+HH:MM", "+HHMM" or "+HH"; the value is only checked, not applied.
bool ParseZone(Scanner& in) {
    if (in.Skip('Z') || in.Skip('z')) return true;
    if (!in.Skip('+') && !in.Skip('-')) return false;
    int hours = 0, minutes = 0;
    if (!in.Digits(2, hours)) return false;
    if (in.Skip(':')) {
        if (!in.Digits(2, minutes)) return false;
    } else if (in.PeekDigit() && !in.Digits(2, minutes)) {
        return false;
    }
    return hours < 24 && minutes < 60;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, so the search for the last character below is sure to find one.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!ValidParts(year, month, day, hour, minute, second)) {
        char text[96];
        std::snprintf(text, sizeof text, "DateTime: invalid parts %d-%d-%d %d:%d:%d, using MinValue", year,
                      month, day, hour, minute, second);
        LogLine(text);
        return DateTime();
    }
    return DateTime(TicksFromParts(year, month, day, hour, minute, second));
}

DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0) return DateTime();
    if (ticks > kMaxTicks) return MaxValue();
    return DateTime(ticks);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Both limits are in whole seconds and are tested before the multiplication, which therefore
    // cannot overflow.
    constexpr int64_t kMinSeconds = -kUnixEpochTicks / kTicksPerSecond;
    constexpr int64_t kMaxSeconds = (kMaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    if (seconds < kMinSeconds) return DateTime();
    if (seconds > kMaxSeconds) return MaxValue();
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    Scanner in(text);
    // The time fields start at zero, so a date on its own means midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
    if (!in.Digits(4, year) || !in.Skip('-') || !in.Digits(2, month) || !in.Skip('-') || !in.Digits(2, day))
        return std::nullopt;
    if (!in.AtEnd()) {
        if (!in.Skip('T') && !in.Skip('t') && !in.Skip(' ')) return std::nullopt;
        if (!in.Digits(2, hour) || !in.Skip(':') || !in.Digits(2, minute) || !in.Skip(':') ||
            !in.Digits(2, second))
            return std::nullopt;
        if ((in.Skip('.') || in.Skip(',')) && !ParseFraction(in, micros)) return std::nullopt;
        if (!in.AtEnd() && !ParseZone(in)) return std::nullopt;
        // Anything left after the zone makes the whole text invalid.
        if (!in.AtEnd()) return std::nullopt;
    }
    if (!ValidParts(year, month, day, hour, minute, second)) return std::nullopt;
    // The fraction is at most 999,999, so even the last second of 9999 stays within kMaxTicks.
    return DateTime(TicksFromParts(year, month, day, hour, minute, second) + micros);
}

std::optional<int> DateTime::ParseIsoZoneOffset(std::string_view text) {
    text = Trim(text);
    // The full parse comes first so that the code below can rely on the layout; a text of 10
    // characters is a bare date and has no zone. ParseIso does not trim, so surrounding blanks are
    // accepted here but not there.
    if (!ParseIso(text) || text.size() <= 10) return std::nullopt;
    if (text.back() == 'Z' || text.back() == 'z') return 0;
    const auto sign = text.find_last_of("+-");
    // Index 19 is the first position after "YYYY-MM-DDTHH:MM:SS", so a real zone sign cannot come
    // earlier.
    if (sign == std::string_view::npos || sign < 19) return std::nullopt;  // the date's own dashes
    Scanner in(text.substr(sign + 1));
    int hours = 0, minutes = 0;
    if (!in.Digits(2, hours)) return std::nullopt;
    if (!in.AtEnd()) {
        in.Skip(':');
        if (!in.Digits(2, minutes)) return std::nullopt;
    }
    // "+05:30" gives 18,000 + 1,800 = 19,800, and "-08" gives -28,800.
    const int seconds = hours * 3600 + minutes * 60;
    return text[sign] == '-' ? -seconds : seconds;
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    static constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Scanner in(Trim(text));
    int weekday = 0, day = 0, monthIndex = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The weekday name is only checked for form: a clock that names the wrong day still tells the time.
    const bool ok = in.OneOf(kDayNames, weekday) && in.Word(", ") && in.Digits(2, day) && in.Skip(' ') &&
                    in.OneOf(kMonthNames, monthIndex) && in.Skip(' ') && in.Digits(4, year) && in.Skip(' ') &&
                    in.Digits(2, hour) && in.Skip(':') && in.Digits(2, minute) && in.Skip(':') &&
                    in.Digits(2, second) && in.Word(" GMT") && in.AtEnd();
    // monthIndex counts from 0, while the calendar functions expect 1 to 12.
    if (!ok || !ValidParts(year, monthIndex + 1, day, hour, minute, second)) return std::nullopt;
    return DateTime(TicksFromParts(year, monthIndex + 1, day, hour, minute, second));
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / kTicksPerDay).day;
}
int DateTime::Hour() const {
    // ticks_ is never negative, so the remainder is the time since midnight and the division
    // rounds down.
    return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond);
}
int DateTime::Microsecond() const {
    return static_cast<int>(ticks_ % kTicksPerSecond);
}
int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday. Day 719,162, which is 1970-01-01, gives 719,163 % 7 = 4, Thursday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}  // 0001-01-01 was a Monday
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double delta = seconds * static_cast<double>(kTicksPerSecond);
    // Anything this large overshoots the whole range; checking first keeps llround defined.
    constexpr double kSpan = 4e17;
    if (delta >= kSpan) return MaxValue();
    if (delta <= -kSpan) return DateTime();
    // The valid range is about 3.2e17 ticks, so this sum stays far inside int64_t and FromTicks
    // can do the final clamping.
    return FromTicks(ticks_ + std::llround(delta));
}

DateTime DateTime::AddDays(int days) const {
    // One more than the number of days in the range, so a step this large leaves it from any
    // starting date.
    constexpr int kSpanDays = 3'652'060;
    if (days >= kSpanDays) return MaxValue();
    if (days <= -kSpanDays) return DateTime();
    return FromTicks(ticks_ + days * kTicksPerDay);
}

double DateTime::SecondsUntil(DateTime later) const {
    return static_cast<double>(later.ticks_ - ticks_) / static_cast<double>(kTicksPerSecond);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t ticks = ticks_ - kUnixEpochTicks;
    const int64_t seconds = ticks / kTicksPerSecond;
    // Division truncates towards zero, so a negative remainder needs one second less: 1.5 s before
    // 1970 divides to -1 and becomes -2.
    return ticks % kTicksPerSecond < 0 ? seconds - 1 : seconds;
}

std::string DateTime::ToIso() const {
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(),
                               Hour(), Minute(), Second());
    // Six padded digits keep the place value: 5 microseconds print as ".000005", which ParseIso
    // reads back as 5.
    if (const int micros = Microsecond(); micros != 0)
        length +=
            std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%06d", micros);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace engine
