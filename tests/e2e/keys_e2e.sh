# SPDX-License-Identifier: MIT
# Keys with Alt, Shift or Ctrl as a player presses them: Alt with a key (Enter, Backspace and
# Escape too) is no Escape, and a function key with Shift ends a notice as any key does; keys
# under the enlarge notice are lost.
source "$(dirname "$0")/e2e_lib.sh"

# The character shown at a row and a column of the screen.
cell_at() { e2e_screen | sed -n "${1}p" | cut -c"$2"; }
# How many beeps the game has sounded so far.
beeps() { e2e_output | tr -cd '\a' | wc -c; }

e2e_begin
e2e_pass_start_up

# Alt+x, Alt+Backspace and Alt+Escape in the line editor: each refused with the beep, the
# typed text stays (Escape and Backspace alone would wipe it or take a letter).
e2e_type "abc"
e2e_wait_for "abc"
sleep 0.3
for key in M-x M-BSpace M-Escape; do
  before=$(beeps)
  e2e_keys "$key"
  sleep 0.5
  [ "$(beeps)" -gt "$before" ] || e2e_fail "$key did not beep"
  e2e_screen | grep -qE '^abc *$' || e2e_fail "$key changed the typed line"
done
e2e_keys Escape
sleep 0.2

# Shift+F1 (and Ctrl+F5) end a notice.
e2e_line "3"
e2e_wait_for "Press a key to return."
e2e_keys S-F1
e2e_wait_for "5) Exit"
e2e_line "4"
e2e_wait_for "Press a key to return."
e2e_keys C-F5
e2e_wait_for "5) Exit"

# Alt+6 on the map: the game goes on, the hero stays, and Escape still ends the game.
e2e_new_game
for ((i = 0; i < 50; i++)); do
  [ "$(cell_at 10 20)" = 0 ] && break
  sleep 0.05
done
[ "$(cell_at 10 20)" = 0 ] || e2e_fail "the hero is not on the start cell"
# Keys typed while the notice asks for a larger terminal are thrown away: the hero stays.
"${E2E_TMUX[@]}" resize-window -t game -x 70 -y 30
e2e_wait_for "keys are ignored until then"
e2e_type 66
sleep 0.5
"${E2E_TMUX[@]}" resize-window -t game -x 80 -y 30
e2e_wait_for "C O N C O U R S E"
sleep 0.5
[ "$(cell_at 10 20)" = 0 ] || e2e_fail "keys typed under the notice moved the hero"
for key in M-6 M-Enter M-Escape; do
  e2e_keys "$key"
  sleep 0.8
  [ -e "$E2E_DIR/status" ] && e2e_fail "$key ended the game"
  e2e_output | grep -qF "tester!" && e2e_fail "$key brought the farewell screen"
  [ "$(cell_at 10 20)" = 0 ] || e2e_fail "$key moved the hero"
done
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_output | grep -qF "tester!" || e2e_fail "Escape did not bring the farewell screen"
e2e_expect_sane
e2e_done
