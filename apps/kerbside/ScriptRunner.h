#pragma once
// Scripted play (`kerbside --script FILE`): a plain text file of steps, one a
// line, for testers and level makers (the format is in docs/SCRIPTS.md). The
// whole file is read and checked before the first step runs; then each step
// drives the runtime through the player's own input and the UI event system.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kb {
class Runtime;
}

namespace kerbside::script {

struct Step {
    enum class Kind { Wait, Click, Key, Hold, Type, Lever, Screenshot, ExpectStore, ExpectShown, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string name;    ///< button, key, key name, file or store key
    std::string value;   ///< expected store value
    double seconds = 0;  ///< wait and hold
    float lever = 0;     ///< lever value (D, P, R)
};

/// Parses a script; nullopt with "line N: ..." in error at the first bad line.
std::optional<std::vector<Step>> parse(const std::string& text, std::string& error);

/// The frame a script runs when it only needs the game to see a step (a key
/// press, typed text, a screenshot): one headless frame.
inline constexpr double kStepFrame = 1.0 / 60.0;

struct RunOptions {
    /// Advances one frame of at most maxDelta seconds and returns its real
    /// delta (1/60 s headless; the window's own frame time in a window, cut
    /// to maxDelta). False once the window closed.
    std::function<bool(kb::Runtime&, double maxDelta, double& realDelta)> frame;
    /// True when a window draws the frames (screenshots need one).
    bool window = false;
};

/// Runs the steps; "" when every step passed, else "line N: what failed".
std::string run(kb::Runtime& runtime, const std::vector<Step>& steps, const RunOptions& options);

}  // namespace kerbside::script
