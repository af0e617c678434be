# SPDX-License-Identifier: MIT
# The installed game's player starts a new game, saves at once and leaves; the save must land in
# ~/.local/share/bztrd, a folder of the player's alone, with the save file's bytes, and be the
# only file in the home folder. Sourced after e2e_lib.sh by installed_play.sh and
# package_play.sh, which set E2E_ARGS and the folder to start in first:
#   play_a_save_into_home
play_a_save_into_home() {
  e2e_begin
  e2e_pass_start_up
  e2e_new_game
  e2e_wait_for "LANDING"
  sleep 0.5
  e2e_type s
  local save=$HOME/.local/share/bztrd/save.bzs
  e2e_wait_file "$save" 5 || e2e_fail "no save in ~/.local/share/bztrd (stderr: $(e2e_stderr))"
  sleep 0.3
  e2e_keys Escape
  e2e_wait_end
  e2e_expect_status 0
  e2e_expect_sane
  local expected=$' 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 20 \r\n 10 \r\n'
  [ "$(od -An -c "$save")" = "$(printf '%s' "$expected" | od -An -c)" ] ||
    e2e_fail "the save's bytes: $(od -c "$save")"
  local written
  written=$(cd "$HOME" && find . -type f | sort)
  [ "$written" = "./.local/share/bztrd/save.bzs" ] || e2e_fail "files in the home folder: $written"
  [ "$(stat -c %a "$HOME/.local/share/bztrd")" = 700 ] || e2e_fail "the save folder is open to others"
}
