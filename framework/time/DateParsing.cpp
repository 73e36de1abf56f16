/*
 * Turns date texts into device local time, or nullopt when they don't fit a known form.
 * ParseDateHeader picks between the strict ParseExact and the general ParseDateText. Both read
 * with a Cursor into Parts, let Make check the values and build the moment, and shift it with
 * ToLocal when a zone is known. Each step has to succeed in order, and text left over at the end
 * is a failure.
 */
#include "framework/time/DateParsing.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

namespace TarnFramework {
namespace {

constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads a text left to right; a failed read leaves the position where it was.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool PeekDigit() const {
        // The cast matters: isdigit, isalpha and the like are undefined for negative char values,
        // which non-ASCII bytes can be.
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    bool PeekAlpha() const {
        return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]));
    }
    bool Char(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool Word(std::string_view w) {
        // pos_ never passes the end, so substr can't throw; near the end it returns a shorter
        // piece that simply doesn't match.
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }
    void SkipSpaces() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }
    // Between `least` and `most` digits, as many as there are.
    bool Digits(int least, int most, int& out) {
        int value = 0, n = 0;
        // Callers ask for at most four digits, so value can't overflow.
        while (n < most && PeekDigit()) {
            value = value * 10 + (text_[pos_++] - '0');
            ++n;
        }
        if (n < least) {
            // Gives back the digits already taken, which keeps the promise that a failed read does
            // not move.
            pos_ -= static_cast<std::size_t>(n);
            return false;
        }
        out = value;
        return true;
    }
    // One of `names`, compared without case; its index or -1.
    template <std::size_t N>
    int Name(const std::array<std::string_view, N>& names) {
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view candidate = text_.substr(pos_, names[i].size());
            // Near the end of the text the piece can be shorter than the name; without this check
            // a mere prefix would count as a match.
            if (candidate.size() != names[i].size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < candidate.size() && same; ++k)
                same = std::tolower(static_cast<unsigned char>(candidate[k])) ==
                       std::tolower(static_cast<unsigned char>(names[i][k]));
            if (same) {
                pos_ += candidate.size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Values as read, with month counted from 1. They are unchecked until Make, since Digits limits
// only how many digits there are: day 31 in February or hour 99 can get this far.
struct Parts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micros = 0;
    int weekday = -1;  // 0 = Sunday, when the text named one
};

// Validates quietly (FromParts would log every bad header).
std::optional<engine::DateTime> Make(const Parts& p) {
    // Enough room: the readers allow four digits for the year and two for the other fields, so the
    // text is 19 characters long.
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second);
    auto value = engine::DateTime::ParseIso(iso);
    // A weekday that contradicts the date makes the whole text invalid; -1 means none was given
    // and skips the check.
    if (!value || (p.weekday >= 0 && value->DayOfWeek() != p.weekday)) return std::nullopt;
    // The ISO text holds whole seconds only, so the fraction is added here: 250000 micros become
    // 0.25 seconds.
    return value->AddSeconds(p.micros / 1e6);
}

// "+08:00", "+0800", "+8:00" or "+08": seconds east of UTC.
bool Offset(Cursor& in, int& seconds) {
    int sign = 1;
    if (in.Char('-'))
        sign = -1;
    else if (!in.Char('+'))
        return false;
    int hours = 0, minutes = 0;
    // Takes two digits if it can, so "+800" reads 80 hours, finds a single digit left for the
    // minutes and fails.
    if (!in.Digits(1, 2, hours)) return false;
    // After a colon the two minute digits are required; without one they may be absent, as in
    // "+08".
    if (in.Char(':')) {
        if (!in.Digits(2, 2, minutes)) return false;
    } else if (in.PeekDigit() && !in.Digits(2, 2, minutes)) {
        return false;
    }
    if (hours > 14 || minutes > 59) return false;
    // The sign covers the minutes too: "-03:30" gives -12600.
    seconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

std::optional<engine::DateTime> ToLocal(engine::DateTime moment, int zoneSeconds,
                                        int deviceUtcOffsetSeconds) {
    // Taking off the text's zone gives UTC, and adding the device's offset gives local time. 15:00
    // at +08:00 on a device at +01:00 shifts by 3600 - 28800 = -25200 seconds, to 08:00.
    return moment.AddSeconds(static_cast<double>(deviceUtcOffsetSeconds - zoneSeconds));
}

// Strict form: two-digit day, four-digit year and exactly one space between parts. With gmtLiteral
// the text must end in "GMT" and zone stays 0; otherwise it must end in an offset.
std::optional<engine::DateTime> ParseExact(std::string_view text, bool gmtLiteral,
                                           int deviceUtcOffsetSeconds) {
    Cursor in(text);
    Parts p;
    p.weekday = in.Name(kDayNames);
    if (p.weekday < 0 || !in.Word(", ") || !in.Digits(2, 2, p.day) || !in.Char(' ')) return std::nullopt;
    const int month = in.Name(kMonthNames);
    if (month < 0 || !in.Char(' ') || !in.Digits(4, 4, p.year) || !in.Char(' ') || !in.Digits(2, 2, p.hour) ||
        !in.Char(':') || !in.Digits(2, 2, p.minute) || !in.Char(':') || !in.Digits(2, 2, p.second) ||
        !in.Char(' '))
        return std::nullopt;
    p.month = month + 1;
    int zone = 0;
    if (gmtLiteral ? !in.Word("GMT") : !Offset(in, zone)) return std::nullopt;
    if (!in.AtEnd()) return std::nullopt;
    const auto moment = Make(p);
    if (!moment) return std::nullopt;
    return ToLocal(*moment, zone, deviceUtcOffsetSeconds);
}

// An optional zone at the end: "Z", "GMT" or "UTC" (each optionally followed by an offset), or an offset.
// False when something else follows.
bool TrailingZone(Cursor& in, std::optional<int>& zone) {
    in.SkipSpaces();
    // Success with zone left empty, which the caller treats differently from a zone of 0.
    if (in.AtEnd()) return true;
    int seconds = 0;
    if (in.Char('Z') || in.Char('z') || in.Word("GMT") || in.Word("UTC")) {
        zone = 0;
        in.SkipSpaces();
        // A bare "Z" leaves seconds at 0, while "GMT+08:00" sets it to 28800.
        if (!in.AtEnd() && !Offset(in, seconds)) return false;
        if (!in.AtEnd()) return false;
        zone = seconds;
        return true;
    }
    if (!Offset(in, seconds) || !in.AtEnd()) return false;
    zone = seconds;
    return true;
}

// "HH:mm[:ss[.fff]]"
bool TimeOfDay(Cursor& in, Parts& p) {
    if (!in.Digits(1, 2, p.hour) || !in.Char(':') || !in.Digits(2, 2, p.minute)) return false;
    if (in.Char(':')) {
        if (!in.Digits(2, 2, p.second)) return false;
        if (in.Char('.') || in.Char(',')) {
            int digits = 0;
            p.micros = 0;
            // Takes all the digits but keeps six, so finer fractions are cut off, not rounded.
            // ".25" gives 25, and the padding loop below makes it 250000.
            for (int d = 0; in.PeekDigit(); ++digits) {
                in.Digits(1, 1, d);
                if (digits < 6) p.micros = p.micros * 10 + d;
            }
            if (digits == 0) return false;
            for (; digits < 6; ++digits) p.micros *= 10;
        }
    }
    return true;
}

}  // namespace

std::optional<engine::DateTime> ParseDateText(std::string_view text, int deviceUtcOffsetSeconds) {
    Cursor in(Trim(text));
    Parts p;
    // A leading digit commits to the year-first form, which needs exactly four digits for the
    // year.
    if (in.PeekDigit()) {
        char separator = 0;
        if (!in.Digits(4, 4, p.year)) return std::nullopt;
        if (in.Char('-'))
            separator = '-';
        else if (in.Char('/'))
            separator = '/';
        else
            return std::nullopt;
        // The second separator must equal the first, so "2024-05/01" is refused.
        if (!in.Digits(1, 2, p.month) || !in.Char(separator) || !in.Digits(1, 2, p.day)) return std::nullopt;
        // A "T" or space after the date commits to a time; "2024-05-01 Z" therefore fails, while
        // "2024-05-01Z" is read as midnight UTC.
        if (in.Char('T') || in.Char('t') || in.Char(' ')) {
            in.SkipSpaces();
            if (!TimeOfDay(in, p)) return std::nullopt;
        }
    } else {
        if (in.PeekAlpha()) {
            p.weekday = in.Name(kDayNames);
            if (p.weekday < 0 || !in.Char(',')) return std::nullopt;
            in.SkipSpaces();
        }
        if (!in.Digits(1, 2, p.day) || !in.Char(' ')) return std::nullopt;
        const int month = in.Name(kMonthNames);
        if (month < 0 || !in.Char(' ') || !in.Digits(4, 4, p.year) || !in.Char(' ') || !TimeOfDay(in, p))
            return std::nullopt;
        p.month = month + 1;
    }
    std::optional<int> zone;
    if (!TrailingZone(in, zone)) return std::nullopt;
    const auto moment = Make(p);
    if (!moment) return std::nullopt;
    return zone ? ToLocal(*moment, *zone, deviceUtcOffsetSeconds) : moment;
}

std::optional<engine::DateTime> ParseDateHeader(std::string_view text, int deviceUtcOffsetSeconds) {
    std::string value(Trim(text));
    bool offsetForm = false;
    // Tested before the plain GMT case, because "GMT+0800" would otherwise go to the literal form
    // and fail on the offset left over.
    if (value.find("+0") != std::string::npos) {
        // Removing only the letters leaves the space before them, so "10:00:00 GMT+0800" becomes
        // "10:00:00 +0800", as ParseExact expects.
        for (std::size_t at; (at = value.find("GMT")) != std::string::npos;) value.erase(at, 3);
        offsetForm = true;
    }
    // The upper-case copy serves only the search; the parsers get the text in its own case.
    std::string upper = value;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("GMT") != std::string::npos) return ParseExact(value, true, deviceUtcOffsetSeconds);
    if (offsetForm) return ParseExact(value, false, deviceUtcOffsetSeconds);
    return ParseDateText(value, deviceUtcOffsetSeconds);
}

}  // namespace TarnFramework
