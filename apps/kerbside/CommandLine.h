#pragma once
// The kerbside command line: parsed in one place into Options, or refused with
// a message (exit code 2). Long options take their value with '=' or as the
// next argument.

#include <optional>
#include <string>
#include <vector>

namespace kerbside::cli {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool window = false;
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> scene;
    std::optional<int> level;         ///< --level N
    std::optional<int> levelsFirst;   ///< --levels A-B
    std::optional<int> levelsLast;
    bool autoplay = false;
    std::optional<int> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> logFile;
    bool quiet = false;
    bool verbose = false;  ///< also print the per-frame lines (a --log file always has them)
    bool fullscreen = false;
    bool stats = false;    ///< print the frame statistics line at exit
    std::optional<std::string> record;  ///< --record FILE: write the run's replay there
    std::optional<std::string> replay;  ///< --replay FILE
    bool verify = false;                ///< with --replay: compare frame by frame, exit 1 at a difference
    std::optional<std::string> script;  ///< --script FILE
    int width = 1280;
    int height = 720;
};

/// Either options or an error message (for exit code 2).
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name.
ParseResult parse(const std::vector<std::string>& args);

/// The text printed by --help.
std::string usage();

}  // namespace kerbside::cli
