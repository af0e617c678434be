# SPDX-License-Identifier: MIT
# The installed game played as an ordinary player would (run by install_test.sh, as that user):
# from an empty folder, with the installed game files read-only, a save lands in
# ~/.local/share/bztrd with the save file's bytes and nothing is written anywhere else; --data
# plays another map; a missing picture is named with its folder; a missing --data is refused.
#   bash installed_play.sh PREFIX SCRATCH
prefix=$1 scratch=$2
source "$(dirname "$0")/e2e_lib.sh" "$prefix/bin/bztrd" "$prefix/share/bztrd"
source "$(dirname "$0")/save_in_home.sh"
E2E_NAME=installed_play

# Every file under a folder with its size and time of change.
listing() { find "$1" -printf '%p %s %T@\n' | sort; }

[ "$(id -u)" -ne 0 ] || e2e_fail "this part runs as an ordinary user"
before=$(listing "$prefix"; listing "$scratch/other")

# From an empty folder: the installed game files, the save in the player's data folder.
E2E_COPY_DATA=0
play_a_save_into_home
[ -z "$(ls -A "$E2E_DIR/game")" ] || e2e_fail "the game wrote into the folder it started in: $(ls -A "$E2E_DIR/game")"
e2e_cleanup

# --data: another set of game files plays its own map.
E2E_ARGS=(--data "$scratch/other")
e2e_begin
e2e_pass_start_up
e2e_new_game
e2e_wait_for "HANGAR!"
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_cleanup

# A missing picture: the fatal stop on the screen, its file and folder on standard error.
E2E_ARGS=(--data "$scratch/nopics")
e2e_begin
e2e_wait_for "File not found in module BZTRD"
e2e_wait_for "Hit any key to return to system"
# Keys typed during the stop's short pause are dropped.
sleep 0.6
e2e_keys Space
e2e_wait_end
e2e_expect_status 1
e2e_stderr | grep -qF "qvr.bmp in the folder $scratch/nopics; choose the game folder with --data DIR" ||
  e2e_fail "standard error does not name the picture and its folder: $(e2e_stderr)"
[ "$(ls "$scratch/nopics")" = test.bzm ] || e2e_fail "the stop left files behind: $(ls "$scratch/nopics")"
e2e_cleanup

# A --data folder that does not exist is refused at once.
refusal=$("$prefix/bin/bztrd" --data "$scratch/no-such" 2>&1 </dev/null)
status=$?
[ "$status" = 2 ] || e2e_fail "--data of a missing folder: status $status"
grep -qF -- "--data $scratch/no-such: no such folder" <<<"$refusal" || e2e_fail "the refusal says: $refusal"

# --window hands over to the installed window program, which finds no desktop here.
if [ -x "$prefix/libexec/bztrd/bztrd-window" ]; then
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/bztrd" --window 2>&1 </dev/null)
  grep -qF "cannot open a window: no desktop" <<<"$said" || e2e_fail "bztrd --window says: $said"
fi

"$prefix/bin/bztrd" --help | grep -qF "installed game files ($prefix/share/bztrd)" || e2e_fail "--help does not name the installed game files"

[ "$(listing "$prefix"; listing "$scratch/other")" = "$before" ] || e2e_fail "the installed or given game files changed"
[ "$(cd "$HOME" && find . -type f)" = "./.local/share/bztrd/save.bzs" ] || e2e_fail "more files in the home folder"
e2e_done
