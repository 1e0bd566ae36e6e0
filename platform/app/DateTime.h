#pragma once
// Local calendar dates and wall-clock times, and the one text form the game
// stores them in.
//
// Stored form: "MM/dd/yyyy HH:mm:ss" — month/day/year with a 24-hour clock,
// two-digit fields and a four-digit year, e.g. "12/23/2026 13:45:10". It is the
// same on every machine and in every language setting (the culture-neutral
// general date-time form), so a date written on one system reads back on any
// other. The parse is lenient: it also takes one-digit fields, a missing
// seconds or time part, a 12-hour clock with AM/PM, "yyyy-MM-dd" dates and a
// "T" between date and time, and it refuses anything else or any impossible
// date without throwing.
//
// Differences are taken on the wall clock (as the local clock reads), without
// time zones or daylight-saving shifts.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kb {

struct LocalDateTime {
    int year = 1;  ///< 1..9999
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

    /// A real calendar date and time of day.
    bool valid() const;
    /// 0 = Sunday .. 6 = Saturday.
    int weekday() const;
    /// Milliseconds since 1970-01-01 00:00 on the wall clock (negative before).
    std::int64_t wallMilliseconds() const;
    static LocalDateTime fromWallMilliseconds(std::int64_t ms);
    /// The earliest date-time there is: 01/01/0001 00:00:00.
    static LocalDateTime earliest() { return {}; }
};

/// Seconds from one wall-clock time to another (negative when `to` is earlier).
double secondsBetween(const LocalDateTime& from, const LocalDateTime& to);
/// The time a number of seconds later (or earlier), kept within years 1..9999.
LocalDateTime addSeconds(const LocalDateTime& t, double seconds);

/// "MM/dd/yyyy HH:mm:ss".
std::string formatDateTime(const LocalDateTime& t);
/// The date-time in text (see the forms above), or nothing when it is not one.
std::optional<LocalDateTime> parseDateTime(std::string_view text);

/// Days in a month of a year (0 for a month outside 1..12).
int daysInMonth(int year, int month);

}  // namespace kb
