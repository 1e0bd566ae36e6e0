#pragma once
// The autoplay driver: plays one level of the game as a player would, through
// the player's own controls only. It chooses the level in the store, opens
// the gameplay scene, confirms the mission, drives the route on throttle,
// brake and steering, parks in each bay with all four markers touched, puts
// the gear lever in P, waits for the fill, presses the door button and waits
// for the passengers, and ends on the level-complete screen. Buttons are
// pressed through the UI event system, so an overlay in front takes the click
// as it would take a player's.

#include <functional>
#include <string>
#include <vector>

#include "app/SceneNames.h"

namespace kb {
class Runtime;
}

namespace autoplay {

/// One stage the driver reached, at the game time it reached it.
struct StageLine {
    double gameTime = 0;  ///< seconds of game time since the level's scene opened
    std::string text;     ///< e.g. "parked in the pickup bay"
};

struct AutoplayOptions {
    /// Real seconds per frame (headless runs use fixed 1/60 s frames).
    double frameDelta = 1.0 / 60.0;
    /// Called after every frame (the window renders here); returning false stops the run.
    std::function<bool(kb::Runtime&)> onFrame;
    /// Called for each stage as it is reached (the command line prints them).
    std::function<void(const StageLine&)> onStage;
    /// Give up after this much game time in one stage (0: the level's countdown).
    double stageTimeout = 0;
    /// Scene that shows a level (as the level selection opens it).
    std::string gameplayScene{kerbside::scenes::Gameplay};
    /// When the previous level's complete screen is up, reach this level by its
    /// next button (as a player playing on does) instead of choosing it.
    bool viaNextButton = false;
    /// Called just before the driver chooses the level in the store and opens
    /// its scene (not for a level reached by the next button): a recording
    /// notes it, since it is no input.
    std::function<void(int level, const std::string& scene)> onChooseLevel;
};

struct AutoplayResult {
    bool completed = false;         ///< the level-complete screen was reached
    std::vector<StageLine> stages;  ///< every stage reached, in order
    std::string stuck;              ///< where and why it stopped, when not completed
    double gameSeconds = 0;         ///< game time the run took
    long long frames = 0;           ///< frames advanced
    int coinsBefore = 0, coinsAfter = 0;
    int unlockedBefore = 0, unlockedAfter = 0;
};

/// Plays level `level` (0-based) in the runtime, frame by frame, and returns
/// the stages reached. The runtime's scenes and templates must be registered
/// (content::registerAll) and its store set. Never throws for game faults:
/// they end the run with `stuck` set.
AutoplayResult playLevel(kb::Runtime& runtime, int level, const AutoplayOptions& options = {});

/// The stage lines as the command line prints them ("[  12.34 s] text").
std::string formatStage(const StageLine& line);

}  // namespace autoplay
