# SPDX-License-Identifier: MIT
# A terminal too small for the screen gets a notice until it is enlarged; a resize redraws all.
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin 70 20
# The start-up text screen needs 80 x 25, the pictures after it 80 x 30.
e2e_wait_for "Please enlarge the terminal to at least 80 x"
"${E2E_TMUX[@]}" resize-window -t game -x 80 -y 30
e2e_pass_start_up
# The menu is on the 30-row graphics screen: 25 rows are not enough there.
"${E2E_TMUX[@]}" resize-window -t game -x 100 -y 25
e2e_wait_for "enlarge the terminal to at least 80 x 30"
e2e_wait_for "(it is 100 x 25 now)"
"${E2E_TMUX[@]}" resize-window -t game -x 100 -y 40
e2e_wait_for "5) Exit"
e2e_wait_gone "enlarge"
# What is typed under the notice is thrown away: "5" and Enter would end the game.
"${E2E_TMUX[@]}" resize-window -t game -x 79 -y 40
e2e_wait_for "keys are ignored until then"
e2e_line "5"
sleep 0.5
"${E2E_TMUX[@]}" resize-window -t game -x 100 -y 40
e2e_wait_for "5) Exit"
sleep 0.5
[ -e "$E2E_DIR/status" ] && e2e_fail "a line typed under the notice reached the game"
e2e_line "5"
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_done
