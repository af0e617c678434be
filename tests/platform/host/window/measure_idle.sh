#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the processor time that bztrd --window takes while the game waits, under a private
# Xvfb: on a splash picture, at the main menu (the cursor blinking) and in the walk loop.
#   tests/platform/host/window/measure_idle.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
top="$(cd "$(dirname "$0")/../../../.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
seconds="${2:-20}"
work="$(mktemp -d)"
cp "$top"/data/* "$work"/
cd "$work"

exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
"$build/bztrd" --window 2>/dev/null &
game=$!
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
timeout 20 xdotool search --sync --onlyvisible --name "Brax Zapov Tardivent" windowfocus --sync >/dev/null ||
  { echo "the game's window did not appear" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
measure() {
  sleep 2
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-28s %5.2f%% of one core (%d ticks in %d s)\n", what, 100 * t / hz / s, t, s }'
}

measure "first splash picture"
xdotool key space key space
measure "main menu (cursor blinking)"
xdotool type 1; xdotool key Return; sleep 0.5
xdotool type 1; xdotool key Return; sleep 0.5
xdotool key space
measure "walk loop"
