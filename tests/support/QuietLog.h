#pragma once
// Silences the game's log for as long as it lives, then restores what was set:
// for fixtures whose scene logs every frame (bays, timers) or says on purpose
// what it lacks. A member declared first silences the fixture's own set-up too.

#include "platform/core/Log.h"

namespace kbtest {

class QuietLog {
public:
    QuietLog() : was_(kb::Log::quiet()) { kb::Log::setQuiet(true); }
    ~QuietLog() { kb::Log::setQuiet(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool was_;
};

}  // namespace kbtest
