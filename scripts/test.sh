#!/usr/bin/env bash
# Sets everything up, builds and runs every test (the window tests under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=dummy
cd "$root/build"
ctest --output-on-failure -j"$jobs" --timeout 900
