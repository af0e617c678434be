# SPDX-License-Identifier: MIT
# A game as a player plays it: the instructions, the map, a walk stopped by a wall, a save and
# Escape to the farewell. An encounter on the way is played out: a find taken, a fight fought.
source "$(dirname "$0")/e2e_lib.sh"

# The character shown at a row and a column of the screen.
cell_at() { e2e_screen | sed -n "${1}p" | cut -c"$2"; }

# Until the map is back: Enter for a find's line and a fight's opening, a weapon at the fight's
# prompt, a key after a kill or a run away. A key sent twice on a slow screen only wastes a turn.
play_out_encounter() {
  local i screen
  for ((i = 0; i < 300; i++)); do
    screen=$(e2e_screen)
    case $screen in
      *LANDING*) return 0 ;;
      *"You were killed!"*) e2e_fail "the hero died on the way" ;;
      *"(?)"*)
        if grep -qE '^\(P\)istol:  ([4-9]|[1-9][0-9]+) ' <<<"$screen"; then
          e2e_line p
        elif grep -qE '^\(U\)zi:  ([6-9]|[1-9][0-9]+) ' <<<"$screen"; then
          e2e_line u
        else
          e2e_line c
        fi
        ;;
      *"Yippee!"* | *"You ran away from the enemy."*) e2e_keys Space ;;
      *"You found"* | *"Press a key to fight."*) e2e_keys Enter ;;
    esac
    sleep 0.1
  done
  e2e_fail "the map did not come back"
}

# The pass after a step rolls for an encounter at once: a moment later either the map is still
# there or the encounter has the screen, and is played out.
settle() {
  sleep 0.2
  play_out_encounter
}

# A step, then the hero on the cell where it should stand.
step() {
  local key=$1 row=$2 col=$3 i
  settle
  e2e_type "$key"
  for ((i = 0; i < 100; i++)); do
    sleep 0.05
    play_out_encounter
    [ "$(cell_at "$row" "$col")" = 0 ] && return 0
  done
  e2e_fail "the hero is not at row $row, column $col after '$key'"
}

e2e_begin
e2e_pass_start_up
e2e_new_game
e2e_wait_for "LANDING"
for ((i = 0; i < 50; i++)); do
  [ "$(cell_at 10 20)" = 0 ] && break
  sleep 0.05
done
[ "$(cell_at 10 20)" = 0 ] || e2e_fail "the hero is not on the start cell"

step 4 10 19
step 6 10 20
step 6 10 21
step 8 9 21
step 8 8 21
# The wall of the landing pad stops this one.
step 8 8 21
settle
[ "$(cell_at 8 21)" = 0 ] || e2e_fail "the wall did not stop the hero"
[ "$(cell_at 7 21)" = "-" ] || e2e_fail "the wall above the hero is gone"
[ "$(cell_at 9 21)" = " " ] || e2e_fail "the cell left behind is not blanked"

e2e_type s
save="$E2E_DIR/game/save.bzs"
e2e_wait_file "$save" 5 || e2e_fail "no save file"
sleep 0.3
lines=$(tr -d '\r' <"$save" | sed -n '7,10p' | tr '\n' '|')
[ "$lines" = " 21 | 8 | 21 | 8 |" ] || e2e_fail "saved positions: $lines"
[ "$(grep -c $'\r$' "$save")" = 10 ] || e2e_fail "the save is not ten CR LF lines"

e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_done
