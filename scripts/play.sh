#!/usr/bin/env bash
# Sets everything up and starts the game: a window where a display exists,
# otherwise the headless autoplay demo of the first level. Extra arguments go
# to kerbside (see kerbside --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
game="$root/build/apps/kerbside/kerbside"
if [ $# -gt 0 ]; then
  exec "$game" "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
else
  echo "No display found: running the headless autoplay demo of level 0 instead of a window."
  exec "$game" --headless --autoplay --level 0
fi
