#pragma once
// One run of the game from parsed options: data folder, store, seed, content,
// then the window, a headless run or the autoplay driver.

#include "apps/kerbside/CommandLine.h"

namespace kerbside {

/// Runs the game; returns the process exit code (0 done, 1 failure, 2 bad request).
int runSession(const cli::Options& options);

}  // namespace kerbside
