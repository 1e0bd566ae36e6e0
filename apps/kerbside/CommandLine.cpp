/*
 * Turns the argument list into Options in two passes. The first walks the arguments, looks each
 * name up in a table of flags or a table of options with values, and stops at the first one it
 * cannot accept. The second checks combinations, which can only be judged once everything has been
 * read. Errors travel as text in ParseResult, so callers must test ok() before using the options,
 * which may be partly filled.
 */
#include "apps/kerbside/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace kerbside::cli {
namespace {

// Accepts the text only when the whole of it is a number that fits T. "12x" fails because parsing
// stops before the end, an overflowing value fails through ec, and an unsigned T takes no minus
// sign, so "--seed -1" is refused.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails on the "720x2"
// left for the height. The outputs may already be changed when it returns false.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 320 && h >= 240 &&
           w <= 16384 && h <= 16384;
}

bool parseRange(const std::string& text, int& a, int& b) {
    auto dash = text.find('-');
    // A dash at the start would leave no first number, so "-3" is refused here.
    if (dash == std::string::npos || dash == 0) return false;
    // "3-5" gives 3 and 5, and "4-4" is a range of one level. "5-3" is refused, as is "1--2",
    // whose second half reads as -2.
    return parseNumber(text.substr(0, dash), a) && parseNumber(text.substr(dash + 1), b) && a >= 0 && b >= a;
}

}  // namespace

// The text repeats facts held elsewhere, such as the default size from Options and the limits from
// parseSize(), so a change there has to be made here too. It opens directly after the raw string's
// parenthesis to avoid a blank first line.
std::string usage() {
    return R"(Usage: kerbside [options]

Kerbside: run a city bus company. Drive to the stop, park precisely with the
lever in P, let the passengers board, drive them to their destination.

Options:
  --help                 show this help and exit
  --version              show the version and exit
  --headless             run without a window or audio device
  --window               force a window (fails when there is no display)
  --data-dir DIR         folder of the saved progress (default: $KERBSIDE_DATA_DIR,
                         else $XDG_DATA_HOME/kerbside, else ~/.local/share/kerbside)
  --seed N               seed every random draw of the run (default: from the clock)
  --scene NAME           open this scene after the start-up scene
  --level N              play level N (0 is the first)
  --levels A-B           with --autoplay: play levels A to B one after another
  --autoplay             let the autoplay driver play --level N or --levels A-B
  --frames N             run N frames, then quit
  --screenshot FILE      with a window: write the last frame to FILE (PNG), then quit
  --log FILE             also write the log to FILE (every line, verbose ones too)
  --quiet                print errors only
  --verbose              also print the verbose lines (what happens every frame)
  --record FILE          write the replay of this run to FILE (without it, the
                         run's replay is kept in the data folder's replays/)
  --replay FILE          play a replay back (headless with --headless); exit 1
                         when it is refused or plays differently
  --verify               with --replay: headless, compare every frame with the
                         recording and name the first that differs
  --script FILE          run the steps of a script file (docs/SCRIPTS.md); exit 1
                         naming the line of a step that fails
  --fullscreen           full-screen window
  --stats                at exit, print one line: frames, fps, frame time (median,
                         99th percentile, worst, in ms), draw calls per frame and
                         peak memory (in a window, F3 shows the same over the game)
  --size WxH             window size (default 1280x720; 320x240 to 16384x16384,
                         and never larger than the display)

Keys: W/S or Up/Down throttle and brake, A/D or Left/Right steer, gear lever
R or 1 reverse, P, N or 2 park, F or 3 drive, Space handbrake, H horn, Q/E
indicators, Escape back (a controller's B); the mouse presses every button on
the screen, and in menus the arrows and Enter (a controller's pad and A) move
between buttons and press them.

Environment:
  KERBSIDE_CONTENT_DIR   folder of the game's data files (levels.json, city.json,
                         buses.json, settings.json); default: PREFIX/share/kerbside/data
                         beside an installed PREFIX/bin/kerbside, or the source
                         tree's content/data for a game run from its build tree
  KERBSIDE_DATA_DIR      folder of the saved progress (see --data-dir)

Exit codes: 0 done, 1 failure (an autoplay level not completed, a data folder
that cannot be written or that another running game holds, a missing or bad
data file, a refused or diverging replay, a failed script step), 2 a bad
command line or an unknown scene.
)";
}

// An option given twice keeps its last value, since each setter simply assigns again.
ParseResult parse(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    using Setter = std::function<bool(const std::string&)>;
    // Options that take a value, and how each value is read.
    const std::map<std::string, Setter> valued = {
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--seed", [&](const std::string& v) { unsigned long long s; if (!parseNumber(v, s)) return false; o.seed = s; return true; }},
        {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
        {"--level", [&](const std::string& v) { int n; if (!parseNumber(v, n) || n < 0) return false; o.level = n; return true; }},
        {"--levels", [&](const std::string& v) { int a, b; if (!parseRange(v, a, b)) return false; o.levelsFirst = a; o.levelsLast = b; return true; }},
        {"--frames", [&](const std::string& v) { int n; if (!parseNumber(v, n) || n < 1) return false; o.frames = n; return true; }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--log", [&](const std::string& v) { o.logFile = v; return !v.empty(); }},
        {"--record", [&](const std::string& v) { o.record = v; return !v.empty(); }},
        {"--replay", [&](const std::string& v) { o.replay = v; return !v.empty(); }},
        {"--script", [&](const std::string& v) { o.script = v; return !v.empty(); }},
        {"--size", [&](const std::string& v) { return parseSize(v, o.width, o.height); }},
    };
    // Both tables point into r.options, so they are rebuilt on every call and cannot be static.
    const std::map<std::string, bool*> flags = {
        {"--help", &o.help},         {"--version", &o.version}, {"--headless", &o.headless},
        {"--window", &o.window},     {"--autoplay", &o.autoplay}, {"--quiet", &o.quiet},
        {"--verbose", &o.verbose},   {"--fullscreen", &o.fullscreen}, {"--stats", &o.stats},
        {"--verify", &o.verify},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Only the exact text "-h" is an alias; it is the one short option.
        if (arg == "-h") arg = "--help";
        std::string name = arg, value;
        bool hasValue = false;
        // Splits at the first equals sign only, so "--log=a=b" names the file "a=b". Arguments
        // without the leading "--" are never split.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (auto f = flags.find(name); f != flags.end()) {
            // "--quiet=1" is refused rather than read as a truth value.
            if (hasValue) {
                r.error = "option " + name + " takes no value";
                return r;
            }
            *f->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            // "-x" is reported as an unknown option, "foo" as an unexpected argument.
            r.error = (arg.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return r;
        }
        // An empty value after the equals sign still counts as given: "--level=" does not consume
        // the next argument and fails in the setter instead.
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                r.error = "option " + name + " needs a value";
                return r;
            }
            // Advances the loop index so the value is not read again as an option. The next
            // argument is taken whatever it looks like: "--frames --quiet" reports '--quiet' as a
            // bad value.
            value = args[++i];
        }
        if (!v->second(value)) {
            r.error = "bad value for " + name + ": '" + value + "'";
            return r;
        }
    }

    // Help and version skip the combination checks, so "--help --headless --window" still
    // succeeds. An unknown option beside --help has already been refused above.
    if (o.help || o.version) return r;
    // The first conflict found is the one reported. The optionals are tested for presence, not
    // value, so level 0 counts as given. The --replay check need not name --levels: without
    // --autoplay it was refused earlier, and with --autoplay the replay check catches it.
    if (o.headless && o.window) r.error = "--headless and --window exclude each other";
    else if (o.level && o.levelsFirst) r.error = "--level and --levels exclude each other";
    else if (o.levelsFirst && !o.autoplay) r.error = "--levels needs --autoplay";
    else if (o.autoplay && !o.level && !o.levelsFirst) r.error = "--autoplay needs --level N or --levels A-B";
    else if (o.screenshot && o.headless) r.error = "--screenshot needs a window (drop --headless)";
    else if (o.quiet && o.verbose) r.error = "--quiet and --verbose exclude each other";
    else if (o.verify && !o.replay) r.error = "--verify needs --replay FILE";
    else if (o.replay && (o.record || o.script || o.autoplay || o.level || o.scene))
        r.error = "--replay plays a recorded run: it takes no --record, --script, --autoplay, --level or --scene";
    else if (o.script && (o.autoplay || o.frames)) r.error = "--script excludes --autoplay and --frames";
    return r;
}

}  // namespace kerbside::cli
