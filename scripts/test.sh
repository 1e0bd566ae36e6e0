#!/usr/bin/env bash
# Sets everything up, builds and runs every test (the window tests under Xvfb).
#
#   ./scripts/test.sh              the Release build in build/
#   ./scripts/test.sh --sanitize   the whole suite again, built with AddressSanitizer
#                                  and UndefinedBehaviorSanitizer in build-asan/ (CI runs both)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
export SDL_AUDIODRIVER=dummy

case "${1:-}" in
  "")
    "$root/scripts/build.sh"
    cd "$root/build"
    ctest --output-on-failure -j"$jobs" --timeout 900
    ;;
  --sanitize)
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKERBSIDE_SANITIZE=ON \
      -DKERBSIDE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$root/build-asan" -j"$jobs"
    # Any report fails the test that caused it. Leaks are reported, except the
    # ones inside system libraries (Mesa, SDL, X11, fontconfig) that the
    # suppressions file names.
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
    cd "$root/build-asan"
    ctest --output-on-failure -j"$jobs" --timeout 1800
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac
