# SPDX-License-Identifier: MIT
# End-to-end runs of the game in tmux, as a player would play it: a small library for the
# scripts tests/e2e/*_e2e.sh, which ctest runs as `bash SCRIPT BZTRD DATA_DIR`.
#
# A script sources this file, then for example:
#   e2e_begin                      # the game starts in a fresh copy of DATA_DIR, in an 80x30 pane
#   e2e_pass_start_up              # a key for each splash picture, until the main menu shows
#   e2e_line "4"                   # types a line and Enter
#   e2e_wait_for "Press a key to return."
#   e2e_keys Space                 # tmux key names: Enter Escape Left C-c F1 ...
#   e2e_line "5"
#   e2e_wait_end; e2e_expect_status 0; e2e_expect_sane
#   e2e_done
# Each step fails the script with the screen as it was. Exit status 77 (skipped) only when tmux
# is missing. Before e2e_begin, E2E_ARGS=(...) gives the game arguments, E2E_COPY_DATA=0
# starts it in an empty folder instead of a copy of DATA_DIR, and E2E_START_DIR=DIR in DIR.

set -u

E2E_BZTRD=$(realpath "${1:?usage: $0 BZTRD DATA_DIR}")
E2E_DATA=$(realpath "${2:?usage: $0 BZTRD DATA_DIR}")
E2E_NAME=$(basename "$0" .sh)
E2E_SOCKET="bztrd-e2e-$$"
E2E_DIR=""
E2E_TMUX=(tmux -L "$E2E_SOCKET" -f /dev/null)
E2E_ARGS=()
E2E_COPY_DATA=1
unset TMUX

if ! command -v tmux >/dev/null 2>&1; then
  echo "$E2E_NAME: skipped, tmux is not installed"
  exit 77
fi

e2e_cleanup() {
  "${E2E_TMUX[@]}" kill-server >/dev/null 2>&1
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
  E2E_DIR=""
}
trap e2e_cleanup EXIT

# The screen as text (capture-pane); with -e, with its colour codes.
e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -N "$@" -t game; }

e2e_fail() {
  echo "$E2E_NAME: FAILED: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 2>/dev/null
  echo "----------------" >&2
  exit 1
}

# Starts the game: e2e_begin [COLS ROWS [NAME=VALUE ...]], the game with those variables in its
# environment (TERM=dumb, ...). The pane's shell records the terminal settings before and after
# the game and the game's exit status.
e2e_begin() {
  local cols=${1:-80} rows=${2:-30}
  shift 2 2>/dev/null || shift $#
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-e2e.XXXXXX")
  mkdir "$E2E_DIR/game"
  [ "$E2E_COPY_DATA" = 1 ] && cp -r "$E2E_DATA/." "$E2E_DIR/game/"
  local args=""
  [ ${#E2E_ARGS[@]} -gt 0 ] && args=$(printf ' %q' "${E2E_ARGS[@]}")
  # With job control, as in a player's shell: the game is suspended by Ctrl+Z or SIGTSTP, the
  # file "stopped" tells so, and the file "resume" brings it back to the foreground.
  cat >"$E2E_DIR/run.sh" <<RUN
set -m
# The shell outlives a game ended by Ctrl+C or Ctrl+\ signals (the game gets the default handlers).
trap : INT QUIT
cd "${E2E_START_DIR:-$E2E_DIR/game}" || exit
stty -g > $E2E_DIR/tty_before
while [ ! -e $E2E_DIR/go ]; do sleep 0.02; done
env "\$@" "$E2E_BZTRD"$args 2> $E2E_DIR/stderr
status=\$?
while [ \$status = 148 ]; do
  touch $E2E_DIR/stopped
  while [ ! -e $E2E_DIR/resume ]; do sleep 0.02; done
  rm -f $E2E_DIR/resume $E2E_DIR/stopped
  fg >/dev/null
  status=\$?
done
stty -g > $E2E_DIR/tty_after
stty -a > $E2E_DIR/tty_after_all
echo \$status > $E2E_DIR/status
exec sleep 3600
RUN
  # The variables are given to the game itself: tmux sets TERM for the pane's shell.
  local env=""
  for pair in "$@"; do env+=" $(printf '%q' "$pair")"; done
  "${E2E_TMUX[@]}" new-session -d -s game -x "$cols" -y "$rows" "bash $E2E_DIR/run.sh$env" ||
    e2e_fail "tmux could not start"
  # Everything the game writes is kept, to look for screens that do not stay.
  "${E2E_TMUX[@]}" pipe-pane -t game "cat >> $E2E_DIR/output"
  e2e_wait_file "$E2E_DIR/tty_before" 5
  touch "$E2E_DIR/go"
}

e2e_wait_file() {
  local file=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 50; i++)); do
    [ -e "$file" ] && return 0
    sleep 0.02
  done
  return 1
}

e2e_keys() { "${E2E_TMUX[@]}" send-keys -t game "$@"; }
e2e_type() { "${E2E_TMUX[@]}" send-keys -t game -l "$1"; }
e2e_line() {
  e2e_type "$1"
  e2e_keys Enter
}

# Waits until TEXT is on the screen: e2e_wait_for TEXT [SECONDS].
e2e_wait_for() {
  local text=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "'$text' did not appear"
}

# Waits until a row of the screen reads exactly TEXT (trailing blanks aside).
e2e_wait_for_row() {
  local text=$1 i
  for ((i = 0; i < 200; i++)); do
    e2e_screen | sed 's/ *$//' | grep -qxF -- "$text" && return 0
    sleep 0.05
  done
  e2e_fail "no row reads '$text'"
}

# Waits until TEXT is no longer on the screen.
e2e_wait_gone() {
  local text=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  e2e_fail "'$text' did not go away"
}

# A tmux format of the pane, e.g. e2e_pane '#{alternate_on}'.
e2e_pane() { "${E2E_TMUX[@]}" display-message -p -t game "$1"; }

# From the main menu, a new game of one player, until the map is drawn.
e2e_new_game() {
  e2e_line 1
  e2e_wait_for "1) Single player"
  e2e_line 1
  e2e_wait_for "Push a key to continue."
  e2e_keys Space
  e2e_wait_for "C O N C O U R S E"
}

# The start-up sequence: one key for each splash picture, until the main menu is there. The game
# keeps keys typed ahead, so a key more than the pictures take would begin the menu's line: each
# picture gets its key once it stands on the screen, two keys in all.
e2e_pass_start_up() {
  local i screen previous="" answered="" keys=0
  for ((i = 0; i < 600; i++)); do
    screen=$(e2e_screen)
    case $screen in
      *"5) Exit"*) return 0 ;;
      *"Hit any key to return to system"*)
        e2e_fail "the start-up stopped (the splash pictures qvr.bmp and bztrd.bmp belong in $E2E_DATA)" ;;
      # The title and the loading bar: the pictures come next.
      *"Brax Zapov Tardivent:"* | "") ;;
      *)
        if ((keys < 2)) && [ "$screen" = "$previous" ] && [ "$screen" != "$answered" ]; then
          e2e_keys Space
          answered=$screen
          keys=$((keys + 1))
        fi
        ;;
    esac
    previous=$screen
    sleep 0.05
  done
  e2e_fail "the main menu did not appear"
}

# The process id of the game in the pane.
e2e_pid() {
  local shell_pid
  shell_pid=$(e2e_pane '#{pane_pid}')
  ps -o pid= --ppid "$shell_pid" | tr -d ' ' | head -1
}

# Waits until the game is suspended, then checks the terminal was given back meanwhile.
e2e_wait_suspended() {
  e2e_wait_file "$E2E_DIR/stopped" 10 || e2e_fail "the game was not suspended"
  [ "$(stty -g -F "$(e2e_pane '#{pane_tty}')")" = "$(cat "$E2E_DIR/tty_before")" ] ||
    e2e_fail "raw mode stayed on while suspended"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "the alternate screen stayed on while suspended"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor stayed hidden while suspended"
}

# Brings the suspended game back to the foreground, as the shell's fg does.
e2e_resume() { touch "$E2E_DIR/resume"; }

e2e_wait_end() {
  e2e_wait_file "$E2E_DIR/status" "${1:-10}" || e2e_fail "the game did not end"
}

e2e_expect_status() {
  local status
  status=$(cat "$E2E_DIR/status")
  [ "$status" = "$1" ] || e2e_fail "exit status $status, expected $1 (stderr: $(cat "$E2E_DIR/stderr"))"
}

# Standard error of the game.
e2e_stderr() { cat "$E2E_DIR/stderr"; }

# Everything the game wrote to the terminal.
e2e_output() { cat "$E2E_DIR/output"; }

# The terminal is as the game found it: the same settings (echo and canonical mode back), the
# main screen, the cursor shown.
e2e_expect_sane() {
  cmp -s "$E2E_DIR/tty_before" "$E2E_DIR/tty_after" ||
    e2e_fail "terminal settings changed: $(cat "$E2E_DIR/tty_before") -> $(cat "$E2E_DIR/tty_after")"
  grep -qE '(^| )icanon( |$)' "$E2E_DIR/tty_after_all" || e2e_fail "canonical mode is off"
  grep -qE '(^| )echo( |$)' "$E2E_DIR/tty_after_all" || e2e_fail "echo is off"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "the alternate screen is still on"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor is hidden"
}

e2e_done() {
  echo "$E2E_NAME: passed"
  exit 0
}
