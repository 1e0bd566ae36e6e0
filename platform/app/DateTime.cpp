/*
 * Converts between calendar fields, a millisecond count on the wall clock, and text. Arithmetic
 * goes through the count: fields become days since 1970 plus the time of day, seconds are added or
 * subtracted there, and the sum is split back into fields. Parsing moves a small cursor over the
 * text, date first and time second, and leaves most range checks until the whole text is read. The
 * arithmetic and the weekday do not check their fields, so they rely on callers passing a valid
 * date.
 */
#include "platform/app/DateTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace kb {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

/// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year, so the month formula needs no leap case.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // year -1 gives -400 / 400 = -1, and yoe becomes 399, within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from 1 March: for 1 April the shifted month is 1 and (153 +
    // 2) / 5 = 31, the length of March.
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days. 1970-01-01 has era 4 and doe 135080, and 4 * 146097 + 135080 =
    // 719468, so subtracting that makes it day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil: the same shift and 400-year blocks, from which the year, the day of
// the year and the month are taken in turn.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days passed so far before dividing by 365. The last term matters on day
    // 146096 alone, the block's final day: it gives 145999 / 365 = 399, where 146000 would give
    // year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 30 gives 152 / 153 = 0 (March) and day 31 gives 157 / 153 = 1
    // (April).
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

/// Reads text one piece at a time; every read leaves the position unchanged on failure.
class Scanner {
public:
    explicit Scanner(std::string_view s) : s_(s) {}
    bool done() const { return i_ == s_.size(); }
    void skipSpaces() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool take(char c) {
        if (!peek(c)) return false;
        ++i_;
        return true;
    }
    /// Reads minDigits..maxDigits decimal digits (and no more); count gets how many.
    bool number(int minDigits, int maxDigits, int& out, int* count = nullptr) {
        size_t j = i_;
        int v = 0;
        // The callers here ask for at most seven digits, so v cannot overflow an int; a larger
        // maxDigits could.
        while (j < s_.size() && j - i_ < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s_[j])))
            v = v * 10 + (s_[j++] - '0');
        if (j - i_ < static_cast<size_t>(minDigits)) return false;
        if (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) return false;  // too many digits
        if (count) *count = static_cast<int>(j - i_);
        out = v;
        i_ = j;
        return true;
    }
    /// Reads a word (letters) case-insensitively.
    bool word(std::string_view w) {
        // i_ never passes the end, so the subtraction cannot wrap. The word must be given in
        // capitals, because only the scanned text is folded.
        if (s_.size() - i_ < w.size()) return false;
        for (size_t k = 0; k < w.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(s_[i_ + k])) != w[k]) return false;
        i_ += w.size();
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

bool parseDate(Scanner& in, LocalDateTime& t) {
    int a = 0, b = 0, c = 0;
    Scanner save = in;
    // yyyy-MM-dd or yyyy/MM/dd
    if (in.number(4, 4, a) && (in.peek('-') || in.peek('/'))) {
        // The second separator has to match the first: 2026-12/23 is refused.
        const char sep = in.peek('-') ? '-' : '/';
        if (in.take(sep) && in.number(1, 2, b) && in.take(sep) && in.number(1, 2, c)) {
            t.year = a, t.month = b, t.day = c;
            return true;
        }
        // Four digits and a separator rule out the month-first form, so there is no second try.
        // The cursor is left part-way, which is harmless as the caller gives up on failure.
        return false;
    }
    in = save;
    // M/d/yyyy
    if (in.number(1, 2, a) && in.take('/') && in.number(1, 2, b) && in.take('/') && in.number(4, 4, c)) {
        t.month = a, t.day = b, t.year = c;
        return true;
    }
    return false;
}

bool parseTime(Scanner& in, LocalDateTime& t) {
    int h = 0, m = 0, s = 0, ms = 0;
    if (!in.number(1, 2, h) || !in.take(':') || !in.number(1, 2, m)) return false;
    if (in.take(':')) {
        if (!in.number(1, 2, s)) return false;
        if (in.take('.')) {
            int frac = 0, digits = 0;
            if (!in.number(1, 7, frac, &digits)) return false;
            // Keep milliseconds: scale 1..7 fraction digits to three.
            ms = frac;
            // The digit count keeps leading zeros meaningful: ".05" reads as 5 with two digits and
            // becomes 50 ms. Extra digits are cut, not rounded, so ".1239999" gives 123.
            for (int n = digits; n < 3; ++n) ms *= 10;
            for (int n = digits; n > 3; --n) ms /= 10;
        }
    }
    Scanner save = in;
    in.skipSpaces();
    const bool am = in.word("AM");
    const bool pm = !am && in.word("PM");
    if (am || pm) {
        if (h < 1 || h > 12) return false;
        // 12 AM is midnight and 12 PM is noon: 12 % 12 is 0, to which PM adds 12.
        h = (h % 12) + (pm ? 12 : 0);
    } else {
        in = save;
    }
    // The fields are written only once everything has been read, so a failed parse leaves t at
    // midnight.
    t.hour = h, t.minute = m, t.second = s, t.millisecond = ms;
    return true;
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool LocalDateTime::valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

int LocalDateTime::weekday() const {
    // The remainder is negative before 1970, hence the added 7: 1969-12-31 is day -1, and (-1 + 7
    // + 4) % 7 = 3, a Wednesday.
    const std::int64_t days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

std::int64_t LocalDateTime::wallMilliseconds() const {
    return daysFromCivil(year, month, day) * kMsPerDay +
           ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

LocalDateTime LocalDateTime::fromWallMilliseconds(std::int64_t ms) {
    const std::int64_t lo = LocalDateTime{}.wallMilliseconds();
    const std::int64_t hi = LocalDateTime{9999, 12, 31, 23, 59, 59, 999}.wallMilliseconds();
    // Counts outside the calendar become its first or last millisecond, which also keeps the
    // negation below from overflowing.
    ms = std::clamp(ms, lo, hi);
    // Rounds down for negative counts, so that rest is never negative: -1 ms gives day -1 and rest
    // 86399999, which is 1969-12-31 23:59:59.999.
    std::int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    std::int64_t rest = ms - days * kMsPerDay;
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

double secondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return static_cast<double>(to.wallMilliseconds() - from.wallMilliseconds()) / 1000.0;
}

LocalDateTime addSeconds(const LocalDateTime& t, double seconds) {
    if (!std::isfinite(seconds)) return t;
    // Bounding comes before llround, whose result is unspecified for values too large for its
    // type. The limit exceeds the calendar's whole span, so it never shortens a step that would
    // have stayed inside.
    const double ms = std::clamp(seconds * 1000.0, -4e14, 4e14);  // beyond the calendar either way
    return LocalDateTime::fromWallMilliseconds(t.wallMilliseconds() + static_cast<std::int64_t>(std::llround(ms)));
}

std::string formatDateTime(const LocalDateTime& t) {
    char buf[32];
    // The clamps fix the width of each field, so even an invalid time fits: 19 characters and the
    // terminator. Milliseconds are dropped and do not survive a round trip through text.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", std::clamp(t.month, 0, 99), std::clamp(t.day, 0, 99),
                  std::clamp(t.year, 0, 9999), std::clamp(t.hour, 0, 99), std::clamp(t.minute, 0, 99),
                  std::clamp(t.second, 0, 99));
    return buf;
}

std::optional<LocalDateTime> parseDateTime(std::string_view text) {
    Scanner in(text);
    LocalDateTime t;
    in.skipSpaces();
    if (!parseDate(in, t)) return std::nullopt;
    // Remembers the end of the date. If what follows is no time, the cursor returns here and the
    // leftover text fails the done() test below.
    Scanner save = in;
    const bool tee = in.take('T');
    if (!tee) in.skipSpaces();
    if (tee && in.done()) return std::nullopt;  // a "T" promises a time
    if (!in.done()) {
        if (!parseTime(in, t)) {
            if (tee) return std::nullopt;
            in = save;
        }
    }
    in.skipSpaces();
    if (!in.done() || !t.valid()) return std::nullopt;
    return t;
}

}  // namespace kb
