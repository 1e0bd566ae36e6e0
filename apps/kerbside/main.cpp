// kerbside: the game. Parses the command line, opens the data folder and the
// store, registers the content and then plays in a window, runs headless, or
// lets the autoplay driver play levels.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/PreferenceKeys.h"
#include "apps/kerbside/CommandLine.h"
#include "apps/kerbside/GameSession.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/LogEscape.h"

int main(int argc, char** argv) {
    using namespace kerbside;
    std::vector<std::string> args(argv + 1, argv + argc);
    cli::ParseResult parsed = cli::parse(args);
    if (!parsed.ok()) {
        // The message quotes the bad argument: escaped, as every log line is.
        std::fprintf(stderr, "kerbside: %s\nTry 'kerbside --help'.\n", kb::escapeLogText(parsed.error).c_str());
        return 2;
    }
    const cli::Options& options = parsed.options;
    if (options.help) {
        std::fputs(cli::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("kerbside %.*s\n", static_cast<int>(kb::Application::version().size()),
                    kb::Application::version().data());
        return 0;
    }
    return runSession(options);
}
