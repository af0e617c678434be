#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A save under a limit on the size of files (ulimit -f 0): the game stops with "Disk full" as on
# a full disk, instead of being ended by the limit's signal, and gives the terminal back; no
# file is left behind. So it does with its standard error to a limited file too. A replay
# writing its screens under the limit is refused in one line.
source "$(dirname "$0")/e2e_lib.sh"

# The game under the limit. Its standard error goes through a pipe to the harness's file, which
# the limit does not bind (only the game's own files are limited, as a player's would be).
game=$E2E_BZTRD
wrapper=$(mktemp "${TMPDIR:-/tmp}/bztrd-limited.XXXXXX")
limited=$(mktemp "${TMPDIR:-/tmp}/bztrd-prlimit.XXXXXX")
trap 'rm -f "$wrapper" "$limited"; e2e_cleanup' EXIT
cat >"$wrapper" <<WRAP
#!/usr/bin/env bash
exec 2> >(exec cat >&2)
ulimit -f 0
exec "$E2E_BZTRD" "\$@"
WRAP
chmod +x "$wrapper"
E2E_BZTRD=$wrapper

# A new game saved under the limit: the stop says "Disk full", and its key ends the game with
# status 1 and the terminal given back. The game folder's files before the save go in $files.
save_under_the_limit() {
  e2e_begin
  e2e_pass_start_up
  e2e_new_game
  e2e_wait_for "LANDING"
  files=$(ls "$E2E_DIR/game")
  sleep 0.3
  e2e_type s
  e2e_wait_for "Disk full in module BZTRD"
  e2e_wait_for "Hit any key to return to system"
  # Keys typed during the stop's short pause are dropped.
  sleep 0.6
  e2e_keys Space
  e2e_wait_end
  e2e_expect_status 1
  e2e_expect_sane
}

save_under_the_limit
for ((i = 0; i < 50; i++)); do
  e2e_stderr | grep -qF "Disk full" && break
  sleep 0.05
done
e2e_stderr | grep -qF "Disk full" || e2e_fail "standard error does not repeat the stop: $(e2e_stderr)"
[ "$(ls "$E2E_DIR/game")" = "$files" ] || e2e_fail "files were left: $(ls "$E2E_DIR/game")"

# As a shell runs it, with standard error to a file that the limit binds as well (bztrd 2>log):
# whatever the game writes past the limit fails, and the key that ends the stop ends the game
# with status 1, not by the limit's signal.
printf '#!/bin/sh\nexec prlimit --fsize=0 -- %q "$@"\n' "$game" >"$limited"
chmod +x "$limited"
e2e_cleanup
E2E_BZTRD=$limited
save_under_the_limit
E2E_BZTRD=$wrapper

recording=$(realpath "$(dirname "$0")/../replays/menus_and_codes.bzr")
said=$(cd "$E2E_DIR/game" && "$wrapper" --replay "$recording" --write-screens shown.screens 2>&1 </dev/null)
status=$?
[ "$status" = 2 ] || e2e_fail "the screens written under the limit ended with status $status: $said"
[ "$said" = "bztrd: shown.screens: cannot be written: Disk full" ] || e2e_fail "the refusal says: $said"
[ ! -e "$E2E_DIR/game/shown.screens" ] || e2e_fail "the screen list was left"
e2e_done
