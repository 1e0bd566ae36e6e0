#pragma once
// Watches a run frame by frame from the game's own state, the same way while
// it is recorded and while it is replayed: the stage lines a level reaches
// (opened, mission confirmed, parked at each stop, complete or failed, with
// the game time since the level opened) and a digest of the state after each
// frame (clock, random draws, open scene, the bus's pose) that a replay
// compares with the recorded one to find the first frame that differs.

#include <cstdint>
#include <functional>
#include <vector>

#include "autoplay/Autoplay.h"
#include "level/GameplayController.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
}

namespace kerbside::replay {

class RunObserver {
public:
    /// Called for every stage line as it is reached.
    std::function<void(const autoplay::StageLine&)> onStage;
    /// Called when a level's gameplay scene has opened (its level number).
    std::function<void(int level)> onLevelOpened;

    /// Looks at the state after a frame; returns its digest.
    uint64_t afterFrame(kb::Runtime& runtime);
    const std::vector<autoplay::StageLine>& stages() const { return stages_; }
    /// The last level opened, or -1.
    int level() const { return level_; }
    /// "level N failed" or "level N complete" once one was reached, else "".
    const std::string& outcome() const { return outcome_; }

private:
    void stage(kb::Runtime& runtime, const std::string& text);

    kb::Handle<GameplayController> controller_;
    int level_ = -1;
    double levelStart_ = 0;
    bool dialogSeen_ = false, confirmed_ = false, doorShown_ = false, ended_ = false;
    int stops_ = 0;
    std::string outcome_;
    std::vector<autoplay::StageLine> stages_;
};

}  // namespace kerbside::replay
