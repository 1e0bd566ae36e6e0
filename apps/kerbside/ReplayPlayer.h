#pragma once
// Plays a replay in a runtime of its own: a store in memory holding the
// recorded rows (so watching never changes stored progress), the recorded
// seed and clock, then frame by frame the recorded actions, screen size and
// delta. After every frame the state digest is compared with the recorded
// one; the first frame that differs stops the play.

#include <memory>
#include <optional>
#include <string>

#include "apps/kerbside/ReplayFile.h"
#include "apps/kerbside/RunObserver.h"
#include "platform/core/Runtime.h"

namespace kerbside::replay {

class ReplayPlayer {
public:
    /// Checks that the replay is of this game's version and content, then
    /// prepares its runtime (content registered, nothing played yet). Null,
    /// with error set, when it is refused.
    static std::unique_ptr<ReplayPlayer> create(Replay replay, std::string& error);

    kb::Runtime& runtime() { return runtime_; }
    RunObserver& observer() { return observer_; }
    const Replay& replay() const { return replay_; }

    /// Frames played so far (the index of the next one).
    size_t frame() const { return next_; }
    size_t frameCount() const { return replay_.frames.size(); }
    bool finished() const { return next_ >= replay_.frames.size() || diverged_; }
    /// Plays the next frame; false at the end or once the play diverged.
    bool step();
    /// The first frame (0-based) whose state differed from the recording.
    std::optional<size_t> divergedAt() const { return diverged_; }
    /// The first frame of the last level the replay holds (0 when none).
    size_t lastLevelStart() const;

    /// Compares the end with the recorded one; "" when they agree.
    std::string compareEnding();

private:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
    void apply(const Action& action);

    Replay replay_;
    kb::Runtime runtime_;
    RunObserver observer_;
    size_t next_ = 0;
    std::optional<size_t> diverged_;
};

}  // namespace kerbside::replay
