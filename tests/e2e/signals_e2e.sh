# SPDX-License-Identifier: MIT
# The terminal is given back when the game is ended by a signal, and on a suspension, after
# which the game takes it again and redraws.
source "$(dirname "$0")/e2e_lib.sh"

# Each ending signal at the main menu: the game dies of it, the terminal is sane.
for signal in TERM INT HUP QUIT SEGV; do
  e2e_begin
  e2e_pass_start_up
  kill -s "$signal" "$(e2e_pid)"
  e2e_wait_end
  e2e_expect_status $((128 + $(kill -l "$signal")))
  e2e_expect_sane
  e2e_cleanup
done

# Ctrl+Z or SIGTSTP suspends the game and gives the terminal back; fg brings the game back with
# its screen, the line being edited included.
for suspend in "e2e_keys C-z" 'kill -s TSTP "$(e2e_pid)"'; do
  e2e_begin
  e2e_pass_start_up
  e2e_type "4"
  # The 4 is on the screen before the suspension: a suspension throws away what the game has
  # not read yet, as a terminal does with type-ahead at Ctrl+Z.
  e2e_wait_for_row "4"
  eval "$suspend"
  e2e_wait_suspended
  e2e_resume
  e2e_wait_for "5) Exit"
  [ "$(e2e_pane '#{alternate_on}')" = 1 ] || e2e_fail "the game did not take the screen again"
  e2e_keys Enter
  e2e_wait_for "This feature has not yet been implemented.  It"
  e2e_keys x
  e2e_wait_for "5) Exit"
  e2e_line "5"
  e2e_wait_end
  e2e_expect_status 0
  e2e_expect_sane
  e2e_cleanup
done
e2e_done
