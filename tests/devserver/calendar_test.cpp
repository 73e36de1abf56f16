/*
 * Pins the conversions between millisecond instants, day numbers and text on which the server's
 * day and week rules rest. An instant is independent of any zone; an offset in minutes comes in
 * only when it is turned into a local day or read from text without a zone. Expected values are
 * written as readable dates, so most checks go through a formatter as well as the function under
 * test.
 */
#include "devserver/Calendar.h"

#include <gtest/gtest.h>

namespace devserver {
namespace {

TEST(CalendarTest, HttpDateIsImfFixdate) {
    // The example of RFC 7231 and the last second of a leap day.
    EXPECT_EQ(FormatHttpDate(784111777000), "Sun, 06 Nov 1994 08:49:37 GMT");
    // The .999 is cut off, not rounded; rounding up would move the result to 1 March.
    EXPECT_EQ(FormatHttpDate(*ParseIsoTime("2028-02-29T23:59:59.999Z", 0)), "Tue, 29 Feb 2028 23:59:59 GMT");
    EXPECT_EQ(FormatHttpDate(0), "Thu, 01 Jan 1970 00:00:00 GMT");
}

TEST(CalendarTest, LocalDayAndWeekFollowTheOffset) {
    // 2026-12-20 is a Sunday. 16:00 UTC that day is already Monday in UTC+8.
    const Millis instant = *ParseIsoTime("2026-12-20T16:00:00Z", 0);
    EXPECT_EQ(FormatDay(LocalDay(instant, 0)), "2026-12-20");
    EXPECT_EQ(FormatDay(LocalDay(instant, 480)), "2026-12-21");
    EXPECT_EQ(FormatDay(MondayOf(LocalDay(instant, 0))), "2026-12-14");
    // A Monday is its own week start, while the Sunday above goes back six days to the 14th.
    EXPECT_EQ(FormatDay(MondayOf(LocalDay(instant, 480))), "2026-12-21");
    EXPECT_EQ(FormatDay(LocalDay(instant - 1, 480)), "2026-12-20");
    // Before 1970 days still start at midnight.
    EXPECT_EQ(FormatDay(LocalDay(-1, 0)), "1969-12-31");
    EXPECT_EQ(FormatLocal(instant, 480), "2026-12-21 00:00:00");
    // At -300 minutes the instant is 11:00 on the 20th, so the day starts at that date's local
    // midnight.
    EXPECT_EQ(FormatLocal(StartOfDay(LocalDay(instant, -300), -300), -300), "2026-12-20 00:00:00");
}

TEST(CalendarTest, CivilDaysRoundTrip) {
    // A step of 97 days keeps the loop to about 37,000 dates while still reaching different
    // months, weekdays and leap years.
    for (DayNumber day = -700'000; day <= 2'900'000; day += 97) {  // years 0 to 9909
        ASSERT_EQ(DaysFromCivil(CivilFromDays(day)), day);
        ASSERT_EQ(ParseDay(FormatDay(day)), day) << FormatDay(day);
    }
    // Fourteen days in a row cover each weekday twice; Weekday counts from Monday as 0.
    for (DayNumber day = 20'000; day < 20'014; ++day) EXPECT_EQ(Weekday(MondayOf(day)), 0);
}

TEST(CalendarTest, IsoTimesAreReadStrictly) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: rejected
    };
    const Case cases[] = {
        {"2026-12-17T06:55:00Z", "2026-12-17T06:55:00Z"},
        {"2026-12-17T14:55:00+08:00", "2026-12-17T06:55:00Z"},
        {"2026-12-17T01:55:00-0500", "2026-12-17T06:55:00Z"},
        {"2026-12-17 14:55", "2026-12-17T06:55:00Z"},  // local: the +8 default below
        {"2026-12-18", "2026-12-17T16:00:00Z"},
        {"2026-12-17T06:55:00.5Z", "2026-12-17T06:55:00Z"},
        {"2026-02-29T00:00:00Z", nullptr},
        {"2026-13-01", nullptr},
        {"2026-12-17T24:00:00Z", nullptr},
        {"2026-12-17T06:55:00Zjunk", nullptr},
        {"17 Dec 2026", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The 480 applies only to text without a zone: 14:55 becomes 06:55 UTC, and a bare date
        // means local midnight, 16:00 UTC the day before.
        const auto parsed = ParseIsoTime(c.text, 480);
        if (!c.utc) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(FormatUtcIso(*parsed), c.utc) << c.text;
        }
    }
}

}  // namespace
}  // namespace devserver
