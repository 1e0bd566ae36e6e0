#pragma once
// The local date and time (the player's own clock, in the local time zone).
// Tests and tools fix it and move it by hand; otherwise it reads the system clock.

#include <optional>

#include "platform/app/DateTime.h"
#include "platform/core/Subsystem.h"

namespace kb {

class Runtime;

class LocalClock : public Subsystem {
public:
    explicit LocalClock(Runtime&) {}

    /// The local date and time now (the fixed time when one is set).
    LocalDateTime now() const;
    /// Freezes the clock at a time (an invalid time is an error line and ignored).
    void setFixedNow(const LocalDateTime& t);
    /// Moves the clock by seconds; a live clock is first frozen at the present.
    void advance(double seconds);
    /// Goes back to the system clock.
    void useSystemClock() { fixed_.reset(); }
    bool isFixed() const { return fixed_.has_value(); }

    /// The system's local date and time, to the millisecond.
    static LocalDateTime systemNow();

private:
    std::optional<LocalDateTime> fixed_;
};

}  // namespace kb
