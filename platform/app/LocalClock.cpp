/*
 * Gives out either a frozen time or the system's local time. A stored value is what marks the
 * clock as frozen; it then changes only through a new setting or an advance, until it is cleared.
 */
#include "platform/app/LocalClock.h"

#include <chrono>
#include <ctime>

#include "platform/core/Log.h"

namespace kb {

LocalDateTime LocalClock::now() const { return fixed_ ? *fixed_ : systemNow(); }

void LocalClock::setFixedNow(const LocalDateTime& t) {
    if (!t.valid()) {
        logError("local clock: " + formatDateTime(t) + " is not a real date and time; ignored");
        return;
    }
    fixed_ = t;
}

void LocalClock::advance(double seconds) {
    // Even advancing by 0 seconds freezes a live clock, as the result is stored.
    fixed_ = addSeconds(now(), seconds);
}

LocalDateTime LocalClock::systemNow() {
    using namespace std::chrono;
    const auto nowPoint = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&secs, &local);
    // Taken from the same reading as the seconds; a second reading could already fall in the next
    // second.
    const auto ms = duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000;
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    t.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return t;
}

}  // namespace kb
