#!/bin/sh
# The installed game: `cmake --install` into a fresh prefix gives a tree that
# runs from any working folder, reads its data (and fonts) beside itself,
# still runs when the tree is moved, and never falls back to the source tree.
# Usage: InstallTest.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kerbside-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }
for f in bin/kerbside lib/kerbside/kerbside-window.so share/kerbside/data/levels.json share/kerbside/data/city.json share/kerbside/data/buses.json \
         share/kerbside/data/settings.json share/kerbside/fonts/DejaVuSans.ttf share/kerbside/fonts/DejaVuSans-Bold.ttf; do
    [ -s "$work/usr/$f" ] || fail "the install lacks $f"
done

# From another folder, with nothing pointing at the data.
unset KERBSIDE_CONTENT_DIR
mkdir "$work/elsewhere" && cd "$work/elsewhere" || fail "no working folder"
out=$("$work/usr/bin/kerbside" --headless --frames 5 --data-dir "$work/progress" 2>&1) || { echo "$out"; fail "a headless start failed"; }
echo "$out" | grep -q "scene 'Startup' opened" || { echo "$out"; fail "the start-up scene did not open"; }
if echo "$out" | grep -qiE "warning|error"; then echo "$out"; fail "a normal start printed a warning or error"; fi

# The whole tree moved elsewhere still finds its data, and plays level 0.
mv "$work/usr" "$work/moved" || fail "cannot move the tree"
out=$("$work/moved/bin/kerbside" --headless --autoplay --level 0 --seed 7 --data-dir "$work/progress" 2>&1) ||
    { echo "$out"; fail "the moved tree did not complete level 0"; }
echo "$out" | grep -q "level 0 completed" || { echo "$out"; fail "no completion line"; }

# Without its data the installed game says so; it never reads the source tree.
mv "$work/moved/share/kerbside/data" "$work/data" || fail "cannot move the data"
out=$("$work/moved/bin/kerbside" --headless --frames 5 --data-dir "$work/progress" 2>&1)
code=$?
[ "$code" -eq 1 ] || { echo "$out"; fail "exit code $code without data, expected 1"; }
echo "$out" | grep -q "data folder was not found" || { echo "$out"; fail "no message about the missing data"; }

# KERBSIDE_CONTENT_DIR names the data folder wherever it is.
out=$(KERBSIDE_CONTENT_DIR="$work/data" "$work/moved/bin/kerbside" --headless --frames 5 --data-dir "$work/progress" 2>&1) ||
    { echo "$out"; fail "KERBSIDE_CONTENT_DIR was not used"; }
echo "install test passed"
