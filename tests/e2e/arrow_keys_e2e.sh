# SPDX-License-Identifier: MIT
# The arrow keys as a terminal sends them (ESC [ C ...): on the map they walk as the keypad's
# arrows do; in a typed line they stay the line editor's keys; with --keys=pc they are the PC's
# own codes, which the walk has no use for. Where the hero stands is read from the save an "s"
# after the arrow writes, and from the screen.
source "$(dirname "$0")/e2e_lib.sh"

RIGHT=$'\e[C'
LEFT=$'\e[D'
INSERT=$'\e[2~'

# The character shown at a row and a column of the screen.
cell_at() { e2e_screen | sed -n "${1}p" | cut -c"$2"; }

# Waits until the save file holds the hero's column X (its 7th line), or an encounter breaks in
# (which only a step brings): prints "saved" or "encounter".
wait_save_or_encounter() {
  local i
  for ((i = 0; i < 200; i++)); do
    if [ -e "$E2E_DIR/game/save.bzs" ] && [ "$(wc -l <"$E2E_DIR/game/save.bzs")" -ge 10 ]; then
      echo saved
      return
    fi
    if e2e_screen | grep -qE 'You found|You encountered'; then
      echo encounter
      return
    fi
    sleep 0.05
  done
  e2e_fail "neither the save nor an encounter came"
}
# Ends the run by a break from an encounter's wait: Ctrl+C ends a typed line at once, and a key
# wait takes it as a key, after which the fight's "(?)" line comes. The stop then drops the keys
# of its first moments, so its key is pressed until the run has ended.
end_by_break() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ -e "$E2E_DIR/status" ] && return
    case $(e2e_screen) in
      *"Hit any key to return to system"*) e2e_keys Space ;;
      *) e2e_keys C-c ;;
    esac
    sleep 0.1
  done
  e2e_fail "the break did not end the run"
}
saved_column() { sed -n 7p "$E2E_DIR/game/save.bzs" | tr -d ' \r'; }

# Waits until the hero stands at row 10, column COLUMN.
wait_hero_at() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(cell_at 10 "$1")" = 0 ] && return 0
    sleep 0.05
  done
  e2e_fail "the hero is not in column $1 of row 10"
}

# The usual keys. The main menu's line: "1", Left, Insert, "2" reads "21" (the editor starts in
# overwrite mode, and Insert makes room).
e2e_begin
e2e_pass_start_up
e2e_type "1"
e2e_type "$LEFT"
e2e_type "$INSERT"
e2e_type "2"
e2e_wait_for_row "21"
e2e_keys Enter
e2e_wait_for "5) Exit"
e2e_new_game
wait_hero_at 20
e2e_type "$RIGHT"
e2e_type "s"
case $(wait_save_or_encounter) in
  saved)
    [ "$(saved_column)" = 21 ] || e2e_fail "the save has the hero in column $(saved_column), not 21"
    wait_hero_at 21
    [ "$(cell_at 10 20)" = " " ] || e2e_fail "the cell the hero left is not blanked"
    e2e_keys Escape
    ;;
  encounter) end_by_break ;;  # the step brought it
esac
e2e_wait_end
e2e_expect_sane

# --keys=pc: the arrow is the PC's extended key, and the hero stays where he is.
e2e_cleanup
E2E_ARGS=(--keys=pc)
e2e_begin
e2e_pass_start_up
e2e_new_game
wait_hero_at 20
e2e_type "$RIGHT"
e2e_type "s"
[ "$(wait_save_or_encounter)" = saved ] || e2e_fail "the arrow took a step with --keys=pc"
[ "$(saved_column)" = 20 ] || e2e_fail "the save has the hero in column $(saved_column), not 20"
[ "$(cell_at 10 20)" = 0 ] || e2e_fail "the hero left the start cell"
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_done
