#!/usr/bin/env bash
# Runs the speed and memory benchmarks and prints each figure beside its goal.
# Figures are medians of several whole-process runs; the machine may be shared,
# so compare runs made one after the other on the same machine.
#   scripts/bench.sh            headless levels, window frame rate, memory, start time
#   scripts/bench.sh --build    also a clean build on 2 cores (several minutes)
# Environment: RUNS (default 5), CPU (the core headless runs are pinned to, default 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/apps/kerbside/kerbside"
runs=${RUNS:-5}
cpu=${CPU:-0}
[ -x "$game" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

pin=()
if command -v taskset >/dev/null 2>&1; then pin=(taskset -c "$cpu"); fi

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
now() { date +%s.%N; }
row() { printf '%-56s %10s   goal %s\n' "$1" "$2" "$3"; }

# The game names its last level when asked for one it does not have.
last=$("$game" --headless --autoplay --level 100000 --data-dir "$data/count" 2>&1 | sed -n 's/.*levels 0 to \([0-9]*\).*/\1/p' || true)
levels=$(( ${last:-4} + 1 ))

# Levels with a pump need coins for the fuel: every run starts from a copy of
# a folder in which the first levels were played once (not timed).
seed="$data/seed"
"$game" --headless --autoplay --levels 0-$(( levels < 5 ? levels - 1 : 4 )) --seed 1 --data-dir "$seed" >/dev/null 2>&1 || {
  echo "the first levels did not complete: cannot make the starting folder"; exit 1; }

echo "== headless autoplay, whole process on one core (median of $runs) =="
met=0
for ((level = 0; level < levels; ++level)); do
  walls=() ; game_s=0
  for ((i = 0; i < runs; ++i)); do
    rm -rf "$data/h"; cp -r "$seed" "$data/h"
    start=$(now)
    out=$("${pin[@]}" "$game" --headless --autoplay --level "$level" --seed 1 --data-dir "$data/h" 2>&1) || {
      echo "level $level did not complete:"; echo "$out" | tail -3; exit 1; }
    walls+=("$(echo "$(now) - $start" | bc -l)")
    game_s=$(echo "$out" | sed -n 's/.*completed in \([0-9.]*\) s of game time.*/\1/p')
  done
  wall=$(printf '%s\n' "${walls[@]}" | median)
  times=$(echo "$game_s / $wall" | bc -l | xargs printf '%.0f')
  row "level $level: times real time (${game_s} s in $(printf '%.3f' "$wall") s)" "$times" ">= 1000"
  if (( times >= 1000 )); then met=$(( met + 1 )); fi
done
row "levels at 1000 times real time or more" "$met of $levels" "all"
peak=$("$game" --headless --autoplay --level 0 --seed 1 --stats --data-dir "$data/hm" 2>&1 |
       sed -n 's/.*peak-MiB \([0-9.]*\).*/\1/p')
row "headless peak memory (MiB)" "$peak" "<= 50"

if command -v Xvfb >/dev/null 2>&1; then
  echo "== window, 1280x720 under Xvfb (software renderer) =="
  stats=$(SDL_AUDIODRIVER=dummy "$root/scripts/with-virtual-display.sh" 1280x720x24 \
          "$game" --window --autoplay --level 0 --seed 1 --stats --data-dir "$data/w" 2>&1 | grep '^stats:' || true)
  if [ -n "$stats" ]; then
    field() { echo "$stats" | sed -n "s|.* $1 \([0-9.]*\).*|\1|p"; }
    row "autoplay in the window: fps" "$(field fps)" ">= 60"
    row "frame time median (ms)" "$(field median)" "<= 16.7"
    row "frame time 99th percentile (ms)" "$(field p99)" "< 20"
    row "draw calls per frame" "$(field draws/frame)" "(fewer is faster; 252 before merging)"
    row "window peak memory (MiB)" "$(field peak-MiB)" "<= 150"
  else
    echo "the window run printed no statistics"
  fi
  bench="$root/build/bench/kb_frontend_bench"
  if [ -x "$bench" ]; then
    # One frame of level 0's gameplay scene (world, HUD, swap) with the mission
    # confirmed: only that benchmark (not its quality variants), repeated, and
    # the median of the repetitions read.
    line=$(SDL_AUDIODRIVER=dummy "$root/scripts/with-virtual-display.sh" 1280x720x24 "$bench" \
           --benchmark_filter='^BM_FrameGameplayLevel0/' --benchmark_repetitions=3 \
           --benchmark_report_aggregates_only=true 2>/dev/null | grep '^BM_FrameGameplayLevel0/.*_median ' || true)
    counter() { echo "$line" | sed -n "s|.* $1=\([0-9.k]*\).*|\1|p"; }
    if [ -n "$line" ]; then
      row "gameplay frame benchmark: median (ms)" "$(counter median_ms)" "<= 16.7"
      row "gameplay frame benchmark: draw calls" "$(counter draw_calls)" "(252 before merging)"
    fi
  fi
else
  echo "(no Xvfb: window figures skipped)"
fi

echo "== start (median of $runs launches) =="
if command -v Xvfb >/dev/null 2>&1; then
  # One display for every launch; the game logs when each scene first reaches the screen.
  starts=$(SDL_AUDIODRIVER=dummy "$root/scripts/with-virtual-display.sh" 1280x720x24 bash -c '
    for ((i = 0; i < $1; ++i)); do
      "$2" --data-dir "$3/s$i" --frames 240 --verbose 2>&1 | sed -n "s/.*scene .MainMenu. on screen \([0-9.]*\) s after launch.*/menu \1/p"
      "$2" --data-dir "$3/g$i" --scene Gameplay --frames 20 --verbose 2>&1 | sed -n "s/.*scene .Gameplay. on screen.*, \([0-9.]*\) ms after it opened.*/gameplay \1/p"
    done' _ "$runs" "$game" "$data" || true)
  row "main menu on screen after launch (s)" "$(echo "$starts" | awk '$1 == "menu" { print $2 }' | median)" "<= 1.5 (1.2 of it the splash)"
  row "window: gameplay scene opened and drawn (ms)" "$(echo "$starts" | awk '$1 == "gameplay" { print $2 }' | median)" "<= 50"
else
  echo "(no Xvfb: window start figures skipped)"
fi
bench="$root/build/bench/kb_bench"
if [ -x "$bench" ]; then
  open_ms=$("${pin[@]}" "$bench" --benchmark_filter='^BM_OpenGameplayScene$' --benchmark_repetitions="$runs" \
            --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $2 }')
  row "headless: gameplay scene built (ms)" "$open_ms" "<= 50"
  # As a headless run builds it (nothing that only draws): part of every run's fixed cost.
  run_ms=$("${pin[@]}" "$bench" --benchmark_filter='^BM_OpenGameplaySceneHeadless$' --benchmark_repetitions="$runs" \
            --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $2 }')
  row "headless run: gameplay scene built, nothing drawn (ms)" "$run_ms" "<= 50"
fi

if [ "${1:-}" = "--build" ]; then
  # Without a compiler cache, pinned to two cores: the Release build, then the
  # sanitizer build that CI runs second.
  echo "== clean build on 2 cores =="
  two=()
  if command -v taskset >/dev/null 2>&1; then two=(taskset -c "$cpu,$((cpu + 1))"); fi
  build_seconds() {
    local dir=$1; shift
    cmake -S "$root" -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
    local start=$(now)
    "${two[@]}" cmake --build "$dir" -j2 >/dev/null
    echo "$(now) - $start" | bc -l | xargs printf '%.0f'
  }
  row "clean build, Release (s)" "$(build_seconds "$data/build" -DCMAKE_BUILD_TYPE=Release)" "<= 300"
  row "clean build, sanitizers (s)" "$(build_seconds "$data/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKERBSIDE_SANITIZE=ON -DKERBSIDE_BUILD_BENCH=OFF)" "(CI: both passes well inside 90 min)"
fi
