#!/usr/bin/env bash
# Runs a command on a private virtual display: "with-virtual-display.sh WxHxD command args...".
# Xvfb picks a free display number itself (-displayfd), so parallel runs on a
# shared machine never race for one number and land on each other's screens,
# as `xvfb-run -a` can.
set -euo pipefail
screen=$1; shift
fifo_dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo_dir/display" >/dev/null 2>"$fifo_dir/server.log" &
server=$!
display=""
read -r -t 30 display <"$fifo_dir/display" || true
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2; cat "$fifo_dir/server.log" >&2; exit 1
fi
DISPLAY=":$display" "$@"
