#pragma once
// A request from the game to watch a recorded run, which the executable's
// window loop carries out between frames (the game knows no file or window).

#include <optional>

#include "platform/core/Subsystem.h"

namespace kb {

class ReplayRequests : public Subsystem {
public:
    explicit ReplayRequests(Runtime&) {}
    /// Asks to watch the newest kept replay of a level.
    void requestWatch(int level) { watch_ = level; }
    /// The level asked for since the last take, if any (and forgets it).
    std::optional<int> takeWatch() {
        std::optional<int> out = watch_;
        watch_.reset();
        return out;
    }

private:
    std::optional<int> watch_;
};

}  // namespace kb
