// The stored date-time text: its exact form, round trips, the lenient parse,
// malformed text, wall-clock arithmetic and the injectable local clock.

#include <gtest/gtest.h>

#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

using kb::LocalDateTime;

TEST(DateTimeText, StoredFormIsMonthDayYearWith24HourClock) {
    EXPECT_EQ(kb::formatDateTime({2026, 12, 23, 13, 45, 10}), "12/23/2026 13:45:10");
    // A short year is padded to four digits, so 987 becomes "0987". The 999 milliseconds are
    // dropped, not rounded up: the seconds stay at 05.
    EXPECT_EQ(kb::formatDateTime({987, 1, 2, 3, 4, 5, 999}), "01/02/0987 03:04:05") << "no milliseconds stored";
}

TEST(DateTimeText, RoundTripsThroughText) {
    // The cases sit on calendar edges: a leap day, the last second of a year, and the first and
    // last years with four digits. None has milliseconds, since the text would lose them and the
    // comparison would fail.
    const LocalDateTime cases[] = {
        {2026, 12, 23, 13, 45, 10}, {2024, 2, 29, 0, 0, 0},   {1999, 12, 31, 23, 59, 59},
        {2000, 1, 1, 0, 0, 1},      {1, 1, 1, 0, 0, 0},       {9999, 12, 31, 23, 59, 59},
    };
    for (const auto& t : cases) {
        const auto text = kb::formatDateTime(t);
        auto back = kb::parseDateTime(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, t) << text;
    }
}

struct ParseCase {
    const char* text;
    LocalDateTime expected;
};

class LenientParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LenientParse, AcceptsCommonForms) {
    auto t = kb::parseDateTime(GetParam().text);
    ASSERT_TRUE(t) << GetParam().text;
    EXPECT_EQ(*t, GetParam().expected) << GetParam().text;
}

// Parts of the time that are left out count as zero. In the 12-hour form 1 PM becomes 13 and 12 am
// becomes 0, in either letter case. The fraction .25 is read as 250 milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Forms, LenientParse,
    ::testing::Values(ParseCase{"1/2/2026 3:04:05", {2026, 1, 2, 3, 4, 5}},
                      ParseCase{"  12/23/2026 13:45:10  ", {2026, 12, 23, 13, 45, 10}},
                      ParseCase{"12/23/2026 13:45", {2026, 12, 23, 13, 45, 0}},
                      ParseCase{"12/23/2026", {2026, 12, 23, 0, 0, 0}},
                      ParseCase{"12/23/2026 1:45:10 PM", {2026, 12, 23, 13, 45, 10}},
                      ParseCase{"12/23/2026 12:05:00 am", {2026, 12, 23, 0, 5, 0}},
                      ParseCase{"2026-12-23 13:45:10", {2026, 12, 23, 13, 45, 10}},
                      ParseCase{"2026-12-23T13:45:10.25", {2026, 12, 23, 13, 45, 10, 250}}));

// Dates are checked against the real calendar, so 29 February fails in 2025. With AM or PM the
// hour must be 1 to 12, which rules out both "13:45 PM" and "0:10 AM". The number with twenty
// digits must be refused without overflowing.
TEST(DateTimeText, MalformedTextIsNothingNeverACrash) {
    for (const char* text :
         {"", "   ", "garbage", "12/23/2026 13:45:10 extra", "13/01/2026 00:00:00", "0/1/2026 00:00:00",
          "02/30/2026 10:00:00", "02/29/2025 10:00:00", "12/23/2026 24:00:00", "12/23/2026 13:60:00",
          "12/23/2026 13:45:60", "12/23/26 10:00:00", "99999999999999999999/1/2026", "12/23/2026 13:45 PM",
          "12/23/2026 0:10 AM", "12-23-2026", "2026-12-23T", "12/23/0000 00:00:00", "12/23/2026 13:", "\xff\xfe"}) {
        EXPECT_FALSE(kb::parseDateTime(text).has_value()) << '"' << text << '"';
    }
}

TEST(DateTimeText, WallClockArithmeticAndWeekdays) {
    const LocalDateTime a{2026, 12, 31, 23, 0, 0};
    const LocalDateTime b{2027, 1, 1, 1, 30, 0};
    // The result is the second time minus the first: 23:00 to 01:30 on the next day is 2.5 hours,
    // and swapping the arguments turns the sign.
    EXPECT_DOUBLE_EQ(kb::secondsBetween(a, b), 2.5 * 3600);
    EXPECT_DOUBLE_EQ(kb::secondsBetween(b, a), -2.5 * 3600);
    EXPECT_EQ(kb::addSeconds(a, 2.5 * 3600), b);
    EXPECT_EQ(kb::addSeconds({2024, 2, 28, 12, 0, 0}, 86400), (LocalDateTime{2024, 2, 29, 12, 0, 0}));
    EXPECT_EQ(kb::addSeconds(LocalDateTime::earliest(), -10), LocalDateTime::earliest()) << "kept within the calendar";
    EXPECT_GT(kb::secondsBetween(LocalDateTime::earliest(), a) / 3600, 24.0) << "the earliest date is long ago";
    EXPECT_EQ((LocalDateTime{2026, 12, 23}).weekday(), 3);  // a Wednesday
    EXPECT_EQ((LocalDateTime{2000, 2, 29}).weekday(), 2);   // a Tuesday
    // This is the day before the Unix epoch, where a day count from 1970 is negative and a plain
    // remainder would give a wrong weekday. Sunday counts as 0.
    EXPECT_EQ((LocalDateTime{1969, 12, 31}).weekday(), 3);
}

TEST(LocalClock, FixedClockForTestsAndTheSystemClockOtherwise) {
    kb::Runtime rt;
    auto& clock = rt.get<kb::LocalClock>();
    EXPECT_FALSE(clock.isFixed());
    EXPECT_TRUE(clock.now().valid());
    EXPECT_GE(clock.now().year, 2024);

    clock.setFixedNow({2026, 12, 23, 23, 59, 30});
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 23, 23, 59, 30}));
    // 24 hours lead to 23:59:30 on the 24th, and 45 seconds more cross midnight to 00:00:15 on the
    // 25th.
    clock.advance(24 * 3600 + 45);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 25, 0, 0, 15}));

    kb::LogCapture log;
    // The refused date must leave the earlier fixed time in force, without falling back to the
    // system clock.
    clock.setFixedNow({2026, 2, 30});
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 25, 0, 0, 15})) << "an impossible date is refused";
    EXPECT_TRUE(log.contains("not a real date", kb::LogLevel::Error));
    clock.useSystemClock();
    EXPECT_FALSE(clock.isFixed());
}

}  // namespace
