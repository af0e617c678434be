# SPDX-License-Identifier: MIT
# The cursor on the terminal follows the line editor at the main menu, key by key, and a
# character typed after the moves lands where the cursor shows.
source "$(dirname "$0")/e2e_lib.sh"

# Waits until the terminal's cursor stands in COLUMN (1-based) of row 9, the menu's input row.
expect_cursor_at() {
  local col=$1 what=$2 i
  for ((i = 0; i < 100; i++)); do
    [ "$(e2e_pane '#{cursor_y} #{cursor_x}')" = "8 $((col - 1))" ] && return 0
    sleep 0.02
  done
  e2e_fail "after $what the cursor is at $(e2e_pane 'row #{cursor_y} column #{cursor_x} (0-based)'), expected row 9 column $col"
}

e2e_begin
e2e_pass_start_up
expect_cursor_at 1 "the menu"
steps=("a 2" "b 3" "c 4" "d 5" "Left 4" "Left 3" "Home 1" "C-Left 1" "Right 2")
for step in "${steps[@]}"; do
  read -r key col <<<"$step"
  if [ ${#key} = 1 ]; then e2e_type "$key"; else e2e_keys "$key"; fi
  expect_cursor_at "$col" "$key"
done
e2e_type X
expect_cursor_at 3 "X"
[ "$(e2e_screen | sed -n 9p)" = "aXcd" ] || e2e_fail "the typed X did not land in column 2"
e2e_keys Enter
e2e_wait_for "5) Exit"
e2e_line "5"
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
e2e_done
