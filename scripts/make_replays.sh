#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the recorded games of tests/replays and their screen lists anew from the game as it is
# now. Run it when the game's behaviour changes on purpose, look at the differences
# (git diff tests/replays), and commit them with the change.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target make_replays bztrd
rm -f "$top"/tests/replays/*.bzr "$top"/tests/replays/*.screens
"$build/tests/replays/make_replays" "$top/tests/replays"
# The build's list of replay tests follows the recordings.
cmake -S "$top" -B "$build" >/dev/null
