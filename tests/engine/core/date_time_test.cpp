/*
 * Checks DateTime, a tick count covering the years 1 to 9999, through its calendar parts, its
 * arithmetic and its text forms. Values that leave the range are clamped to MinValue or MaxValue
 * rather than wrapping. Bad input is answered in two ways: FromParts returns MinValue, while the
 * parsers return an empty optional. Many expectations compare ToIso text, so a fault in ToIso
 * would show up in several tests at once.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(DateTime, DefaultIsMinValue) {
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime().ToIso(), "0001-01-01T00:00:00");
    // The fraction is printed only when it is not zero, with six digits, as the line above shows
    // by having none.
    EXPECT_EQ(DateTime::MaxValue().ToIso(), "9999-12-31T23:59:59.999999");
    EXPECT_LT(DateTime::MinValue(), DateTime::MaxValue());
}

// Walks every day of the range: the calendar arithmetic must agree with itself and step by exactly one day.
TEST(DateTime, EveryDayRoundTripsThroughItsParts) {
    DateTime previous = DateTime::FromParts(1, 1, 1);
    // Day 0 is already held in previous, so the walk begins at day 1. The range has 3,652,059
    // days, which makes 3,652,058 the last index.
    for (int64_t day = 1; day <= 3'652'058; ++day) {
        const DateTime t = DateTime::FromTicks(day * DateTime::kTicksPerDay);
        ASSERT_EQ(DateTime::FromParts(t.Year(), t.Month(), t.Day()), t) << t.ToIso();
        // The modulo takes Saturday, 6, on to Sunday, 0.
        ASSERT_EQ((previous.DayOfWeek() + 1) % 7, t.DayOfWeek()) << t.ToIso();
        previous = t;
    }
    // Confirms that the walk really ended on the last day of the range.
    EXPECT_EQ(previous.ToIso(), "9999-12-31T00:00:00");
}

TEST(DateTime, RejectsImpossibleParts) {
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).Day(), 29);
    // 2000 is a leap year because it divides by 400; 1900, in the list below, divides by 100 but
    // not by 400 and has no 29 February.
    EXPECT_EQ(DateTime::FromParts(2000, 2, 29).Day(), 29);
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
                          {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 0},
                          {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                          {2024, 1, 1, 0, 0, -1}};
    // MinValue is also the valid date 0001-01-01, so the result alone cannot tell a caller which
    // of the two was meant.
    for (const auto& p : bad)
        EXPECT_EQ(DateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5]), DateTime::MinValue())
            << p[0] << "-" << p[1] << "-" << p[2];
}

TEST(DateTime, DayOfWeekStartsOnSunday) {
    struct Case {
        int year, month, day, dayOfWeek;
    };
    const Case cases[] = {{1, 1, 1, 1},     {1970, 1, 1, 4},   {1994, 11, 6, 0},
                          {2000, 2, 29, 2}, {2024, 12, 25, 3}, {9999, 12, 31, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::FromParts(c.year, c.month, c.day).DayOfWeek(), c.dayOfWeek) << c.year;
}

TEST(DateTime, PartsAndDate) {
    const DateTime t = *DateTime::ParseIso("2024-03-10T17:45:09.250000");
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 10);
    EXPECT_EQ(t.Hour(), 17);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Microsecond(), 250'000);
    EXPECT_EQ(t.Date(), DateTime::FromParts(2024, 3, 10));
    // Taking the date of a date changes nothing.
    EXPECT_EQ(t.Date().Date(), t.Date());
}

TEST(DateTime, ArithmeticCrossesBoundariesAndClamps) {
    const DateTime newYearsEve = DateTime::FromParts(2023, 12, 31, 23, 59, 59);
    // One second reaches midnight and the remaining half second lands in the new year.
    EXPECT_EQ(newYearsEve.AddSeconds(1.5).ToIso(), "2024-01-01T00:00:00.500000");
    EXPECT_EQ(newYearsEve.AddSeconds(-86400).ToIso(), "2023-12-30T23:59:59");
    EXPECT_EQ(DateTime::FromParts(2024, 2, 28).AddDays(1).ToIso(), "2024-02-29T00:00:00");
    EXPECT_EQ(DateTime::FromParts(2024, 3, 1).AddDays(-1).Day(), 29);
    EXPECT_DOUBLE_EQ(newYearsEve.SecondsUntil(newYearsEve.AddSeconds(90.25)), 90.25);
    // The result is signed: a target one day earlier gives -86400.
    EXPECT_DOUBLE_EQ(newYearsEve.SecondsUntil(newYearsEve.AddDays(-1)), -86400.0);

    EXPECT_EQ(newYearsEve.AddSeconds(1e30), DateTime::MaxValue());
    EXPECT_EQ(newYearsEve.AddSeconds(-INFINITY), DateTime::MinValue());
    // NaN has no direction to clamp in, so the time stays as it was.
    EXPECT_EQ(newYearsEve.AddSeconds(NAN), newYearsEve);
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    // The range has about 3.65 million days, and two billion days counted in ticks would overflow
    // 64 bits, so the clamp has to work without wrapping to the other end.
    EXPECT_EQ(newYearsEve.AddDays(2'000'000'000), DateTime::MaxValue());
    EXPECT_EQ(newYearsEve.AddDays(-2'000'000'000), DateTime::MinValue());
}

TEST(DateTime, UnixSecondsAreUtc) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToIso(), "1970-01-01T00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(784111777).ToIso(), "1994-11-06T08:49:37");
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToIso(), "1969-12-31T23:59:59");
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToUnixSeconds(), 1700000000);
    // Floor, not truncation towards zero.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).AddSeconds(0.5).ToUnixSeconds(), -1);
    // Even the extreme inputs must clamp instead of overflowing when the seconds are turned into
    // ticks.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
}

// An offset is accepted but not applied: 07:08:09 with +02:00 stays 07:08:09. Fractions are filled
// up or cut to six digits, so .5 becomes .500000 and .1234567 becomes .123456 without rounding.
TEST(DateTime, ParsesIsoForms) {
    struct Case {
        const char* text;
        const char* iso;
    };
    const Case cases[] = {
        {"2024-05-06", "2024-05-06T00:00:00"},
        {"2024-05-06T07:08:09", "2024-05-06T07:08:09"},
        {"2024-05-06 07:08:09", "2024-05-06T07:08:09"},
        {"2024-05-06T07:08:09Z", "2024-05-06T07:08:09"},
        {"2024-05-06T07:08:09.5", "2024-05-06T07:08:09.500000"},
        {"2024-05-06T07:08:09.1234567", "2024-05-06T07:08:09.123456"},
        {"2024-05-06T07:08:09.000001+02:00", "2024-05-06T07:08:09.000001"},
        {"2024-05-06T07:08:09-0530", "2024-05-06T07:08:09"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToIso(), c.iso) << c.text;
        // The text from ToIso must itself parse to the same value, so a stored time can be read
        // back.
        EXPECT_EQ(DateTime::ParseIso(parsed->ToIso()), parsed) << c.text;
    }
}

// The whole text has to match: a time needs its seconds, a point needs digits, and nothing may
// follow, not even a space. Year 0 and 30 February are refused here with an empty result, not
// turned into MinValue.
TEST(DateTime, RejectsBadIso) {
    const char* bad[] = {"",
                         "2024",
                         "2024-5-06",
                         "2024-05-06T",
                         "2024-05-06T07:08",
                         "2024-05-06T07:08:09.",
                         "2024-05-06T07:08:09+2",
                         "2024-05-06T07:08:09+25:00",
                         "2024-05-06T07:08:09 ",
                         "2024-05-06T07:08:09Zjunk",
                         "2024-02-30",
                         "2024-05-06T24:00:00",
                         "0000-01-01",
                         "yesterday"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

TEST(DateTime, ParsesHttpDate) {
    EXPECT_EQ(DateTime::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), DateTime::FromUnixSeconds(784111777));
    // Whitespace around the date, including a line end, is ignored.
    EXPECT_EQ(DateTime::ParseHttpDate(" Thu, 29 Feb 2024 23:59:59 GMT\r\n")->ToIso(), "2024-02-29T23:59:59");

    // Only one form is accepted, with a two-digit day, exact capitals and GMT. The two older HTTP
    // date styles are refused, as are well-formed texts naming a day or hour that cannot exist.
    const char* bad[] = {"",
                         "Sun, 06 Nov 1994 08:49:37",
                         "Sun, 06 Nov 1994 08:49:37 UTC",
                         "Sunday, 06-Nov-94 08:49:37 GMT",
                         "Sun Nov  6 08:49:37 1994",
                         "Sun, 6 Nov 1994 08:49:37 GMT",
                         "Sun, 06 nov 1994 08:49:37 GMT",
                         "Xyz, 06 Nov 1994 08:49:37 GMT",
                         "Thu, 30 Feb 2024 00:00:00 GMT",
                         "Sun, 06 Nov 1994 25:49:37 GMT",
                         "Sun, 06 Nov 1994 08:49:37 GMT extra"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseHttpDate(text)) << text;
}

}  // namespace
}  // namespace engine
