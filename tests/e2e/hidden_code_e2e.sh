# SPDX-License-Identifier: MIT
# Hidden codes typed with the line editor's keys (Escape, arrows, Home, Delete), then the farewell.
source "$(dirname "$0")/e2e_lib.sh"

e2e_begin
e2e_pass_start_up
# Escape empties the line; Left and overwriting mend a typing slip.
e2e_type "garbage"
e2e_keys Escape
# A key right after Escape would be Alt with that key, so the typing goes on a moment later.
sleep 0.2
e2e_type "imzaffx"
e2e_keys Left
e2e_line "o"
e2e_wait_for "H41L Zaffo, J00 0WN!"
# Byte 154 of the PC's character set is the letter U-umlaut.
e2e_wait_for "ÜB3RM4N M0D3. :)"
e2e_keys Space
e2e_wait_for "5) Exit"
e2e_type "xhazebn"
e2e_keys Home Delete End Left
e2e_type "u"
e2e_keys Insert
e2e_line "n"
e2e_wait_for "|  M00!  |"
e2e_keys F1
e2e_wait_for "5) Exit"
e2e_line "5"
e2e_wait_end
e2e_expect_status 0
# The farewell screen goes at once, so it is looked for in what the game wrote.
e2e_output | grep -qF "tester!" || e2e_fail "the farewell screen was not drawn"
e2e_expect_sane
e2e_done
