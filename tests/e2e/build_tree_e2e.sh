# SPDX-License-Identifier: MIT
# The program run from its build folder, from a folder without game files: it plays the
# checkout's own game files, and a save goes beside them as it always did.
source "$(dirname "$0")/e2e_lib.sh"

E2E_COPY_DATA=0
e2e_begin
e2e_pass_start_up
e2e_line 5
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
[ -z "$(ls -A "$E2E_DIR/game")" ] || e2e_fail "the game wrote into the folder it started in"
e2e_done
