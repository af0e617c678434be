# SPDX-License-Identifier: MIT
# A game played and recorded in the terminal replays to the same screens: checked without a
# display, played back in the terminal (the same save file, the same end), and played back in a
# window on a private X server, checked against the same screen list.
source "$(dirname "$0")/e2e_lib.sh"

hold=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-replay-e2e.XXXXXX")
trap 'e2e_cleanup; rm -rf "$hold"' EXIT

# Answers whatever screen is up; on the map, takes the step given.
answer() {
  local screen
  screen=$(e2e_screen)
  case $screen in
    *"C O N C O U R S E"*) [ -n "${1:-}" ] && e2e_type "$1" ;;
    *"(?)"*)
      if grep -qE '^\(P\)istol:  ([4-9]|[1-9][0-9]+) ' <<<"$screen"; then e2e_line p; else e2e_line c; fi ;;
    *"You found"* | *"Press a key to fight."*) e2e_keys Enter ;;
    *"5) Exit"*) e2e_line 1 ;;
    *"1) Single player"*) e2e_line 1 ;;
    *) e2e_keys Space ;;
  esac
  sleep 0.15
}

# A recorded run's start: the start-up, then a notice and back to the main menu.
begin_with_a_notice() {
  e2e_begin
  e2e_pass_start_up
  e2e_line 4
  e2e_wait_for "Press a key to return."
  e2e_keys Space
  e2e_wait_for "5) Exit"
}

E2E_ARGS=(--record game.bzr --write-screens game.screens)
begin_with_a_notice
e2e_new_game
for step in 4 4 6 6 6 s 8 2 2 6 6 6 s 4 4; do answer "$step"; done
# Back to the map or the menu, whichever comes first, and out.
for ((i = 0; i < 100; i++)); do
  screen=$(e2e_screen)
  case $screen in
    *"C O N C O U R S E"*) e2e_keys Escape; break ;;
    *"5) Exit"*) e2e_line 5; break ;;
    *) answer ;;
  esac
done
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
cp "$E2E_DIR/game/game.bzr" "$E2E_DIR/game/game.screens" "$hold/"
[ -e "$E2E_DIR/game/save.bzs" ] && cp "$E2E_DIR/game/save.bzs" "$hold/live.bzs"
[ "$(head -1 "$hold/game.bzr")" = "bztrd-session 1" ] || e2e_fail "the recording has no header"
keys=$(($(wc -l <"$hold/game.bzr") - 3))
[ "$keys" -gt 20 ] || e2e_fail "only $keys keys recorded"
[ "$(grep -c '^screen ' "$hold/game.screens")" = $((keys + 1)) ] || e2e_fail "not one screen per key and the end"
e2e_cleanup

# Without a display: the scripted host checks every screen.
mkdir "$hold/check" && cp -r "$E2E_DATA/." "$hold/check/"
(cd "$hold/check" && "$E2E_BZTRD" --replay ../game.bzr --check ../game.screens) ||
  { echo "$E2E_NAME: FAILED: the replay does not show the recorded screens" >&2; exit 1; }

# The screen list written to standard output, a pipe, is the list written to a file.
(cd "$hold/check" && "$E2E_BZTRD" --replay ../game.bzr --write-screens /dev/stdout | cat >../piped.screens) ||
  { echo "$E2E_NAME: FAILED: the screens cannot be written to a pipe" >&2; exit 1; }
cmp -s "$hold/piped.screens" "$hold/game.screens" ||
  { echo "$E2E_NAME: FAILED: the screens written to a pipe differ" >&2; exit 1; }

# In the terminal, as fast as it goes: it plays the game to its end by itself.
E2E_ARGS=(--replay "$hold/game.bzr" --speed 0 --check "$hold/game.screens" --terminal)
e2e_begin
e2e_wait_end 60
e2e_expect_status 0
e2e_expect_sane
if [ -e "$hold/live.bzs" ]; then
  cmp -s "$hold/live.bzs" "$E2E_DIR/game/save.bzs" || e2e_fail "the replay's save file differs"
fi
e2e_cleanup

# In a window on a private X server, against the same screens.
if command -v xvfb-run >/dev/null && [ -x "$(dirname "$E2E_BZTRD")/bztrd-window" ]; then
  mkdir "$hold/window" && cp -r "$E2E_DATA/." "$hold/window/"
  # Under LeakSanitizer, what the system's libraries keep is left out, as in the window tests.
  suppressions=$(realpath "$(dirname "$0")/../platform/host/window/leak_suppressions.txt")
  export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0:fast_unwind_on_malloc=0"
  (cd "$hold/window" && xvfb-run -a "$E2E_BZTRD" --window --replay ../game.bzr --speed 0 --check ../game.screens) ||
    { echo "$E2E_NAME: FAILED: the window's replay does not show the recorded screens" >&2; exit 1; }
else
  echo "$E2E_NAME: the window part skipped (no xvfb-run or no window program)"
fi

# The recorded pace, eight times faster: the recording's 11 seconds take at least 1.3.
E2E_ARGS=(--replay "$(realpath "$(dirname "$0")/../replays/menus_and_codes.bzr")" --speed 8 --exit)
start=$(date +%s%N)
e2e_begin
e2e_wait_end 60
ms=$((($(date +%s%N) - start) / 1000000))
e2e_expect_status 0
[ "$ms" -ge 1300 ] || e2e_fail "the replay at speed 8 took only $ms ms"
e2e_cleanup

# A run cut off by a signal leaves every key up to its last one, and plays back.
E2E_ARGS=(--record cut.bzr)
begin_with_a_notice
e2e_type "12"
sleep 0.3
kill -TERM "$(e2e_pid)"
e2e_wait_end
cut="$E2E_DIR/game/cut.bzr"
[ "$(tail -c 1 "$cut" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the recording ends inside a line"
tail -2 "$cut" | cut -d' ' -f2 | tr '\n' ' ' | grep -qx '49 50 ' || e2e_fail "the last keys are not 1 and 2: $(tail -2 "$cut")"
(cd "$E2E_DIR/game" && "$E2E_BZTRD" --replay cut.bzr --write-screens cut.screens) ||
  e2e_fail "the cut recording does not play back"
grep -q '^text 9 |12$' "$E2E_DIR/game/cut.screens" || e2e_fail "the replay does not end with the typed 12"
e2e_done
