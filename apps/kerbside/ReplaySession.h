#pragma once
// The command line's replay and script runs: `--replay FILE [--verify]`
// (headless or watched in the window) and the recording every other run
// keeps of itself.

#include <filesystem>
#include <memory>

#include "apps/kerbside/CommandLine.h"

namespace kb {
class Runtime;
}  // namespace kb

namespace kerbside {

class GameWindow;

namespace replay {
class ReplayRecorder;
}

/// Plays --replay FILE; the process exit code (0 same run, 1 refused or different).
int runReplay(const cli::Options& options);

/// Starts recording the runtime's run: to --record FILE, else into the data
/// folder's replays; level copies go to the data folder. Null (with a line on
/// stderr) when --record's file cannot be written; an unwritable data folder
/// only logs.
std::unique_ptr<replay::ReplayRecorder> startRecording(kb::Runtime& rt, const cli::Options& options,
                                                       const std::filesystem::path& dataDir, bool& failed);

/// Prints how a recorded run ended, as its replay ends: the stage lines,
/// then "coins N, final bus pose digest 0x...".
void printRecordedEnd(const replay::ReplayRecorder& recorder);

/// Runs --script FILE in the runtime (headless, or drawn in the window).
int runScript(kb::Runtime& rt, const cli::Options& options, GameWindow* window);

/// Watches the newest kept replay of a level in an open window (the result
/// screens' "Watch replay"): the run up to the level plays unseen, then the
/// level plays with the viewer's bar (pause, 1x/2x/4x, Escape leaves) on a
/// store in memory, so stored progress never changes. False when the window
/// was closed while watching.
bool watchLevelReplay(GameWindow& window, kb::Runtime& live, const std::filesystem::path& dataDir, int level);

}  // namespace kerbside
