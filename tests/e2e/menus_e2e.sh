# SPDX-License-Identifier: MIT
# The menus and notices as a player goes through them, then the break with Ctrl+C.
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin
e2e_pass_start_up
e2e_wait_for "4) Help/ordering info"
e2e_line "3"
e2e_wait_for "This feature has not yet been implemented.  It"
e2e_wait_for "Press a key to return."
e2e_keys x
e2e_wait_for "5) Exit"
e2e_line "1"
e2e_wait_for "-=- New Game -=-"
e2e_line "2"
e2e_wait_for "Multiplayer options have not yet been implemented."
e2e_keys Enter
e2e_wait_for "2) Multiplayer"
e2e_wait_gone "Multiplayer options"
e2e_keys C-c
e2e_wait_for "*Break*"
e2e_wait_for "Hit any key to return to system"
# Keys typed during the short pause of the stop are dropped; this one comes after it.
sleep 0.6
e2e_keys q
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_done
