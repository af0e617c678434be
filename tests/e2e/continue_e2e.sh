# SPDX-License-Identifier: MIT
# bztrd --continue as a player runs it: a save the game cannot continue is refused with one line
# and status 2 before anything reaches the terminal, as is one that is a pipe, a device or
# another user's link; a good one is walked on from its cell after
# the pictures, and saved again at once it is the very same file.
source "$(dirname "$0")/e2e_lib.sh"

# The hero at column 30, row 4 of the shipped map, with counts a new game does not have. The
# previous cell is the hero's own, as in any save made while standing: a pass of the walk that
# takes no step leaves it so.
save=$' 57 \r\n 42 \r\n 7 \r\n-6 \r\n 1 \r\n 3 \r\n 30 \r\n 4 \r\n 30 \r\n 4 \r\n'
head6=$' 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n'

work=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-continue.XXXXXX")
trap 'e2e_cleanup; rm -rf "$work"' EXIT
mkdir "$work/data"
cp -r "$E2E_DATA/." "$work/data/"
folder=$(realpath "$work/data")

# name | the save's bytes (printf form) | what the line on standard error says after the path
while IFS='|' read -r name bytes why; do
  printf "$bytes" > "$folder/save.bzs"
  "$E2E_BZTRD" --continue --data "$folder" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  expected="bztrd: cannot continue the saved game $folder/save.bzs: $why"
  [ "$status" = 2 ] || e2e_fail "$name: exit status $status, expected 2"
  [ ! -s "$work/out" ] || e2e_fail "$name: something reached the terminal: $(cat -v "$work/out")"
  [ "$(cat "$work/err")" = "$expected" ] ||
    e2e_fail "$name: standard error was '$(cat "$work/err")', expected '$expected'"
done <<CASES
an empty file||the file is empty; a save has ten lines
a short file|${head6//$'\r\n'/\\r\\n} 20 \r\n|line 8: missing: the save ends after 7 lines, where a save has ten
a bad number| 1OO \r\n|line 1: ' 1OO ' is not a whole number as the game writes one, such as ' 100 ' or '-5 '
a wall|${head6//$'\r\n'/\\r\\n} 1 \r\n 1 \r\n 1 \r\n 1 \r\n|lines 7 and 8: the hero's cell, column 1 and row 1, is a wall
outside the map|${head6//$'\r\n'/\\r\\n} 81 \r\n 4 \r\n 1 \r\n 1 \r\n|lines 7 and 8: the hero's cell, column 81 and row 4, lies outside the map
CASES

# Saves that are no file of the player's: refused at once, without waiting on a pipe or a device
# and without a byte of what they lead to. The timeout only catches a game that hangs.
printf 'TOP SECRET\r\n' > "$work/secret"
refuse_save() {
  local name=$1 why=$2
  timeout 60 "$E2E_BZTRD" --continue --data "$folder" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  local expected="bztrd: cannot continue the saved game $folder/save.bzs: $why"
  [ "$status" = 2 ] || e2e_fail "$name: exit status $status, expected 2"
  [ "$(cat "$work/err")" = "$expected" ] ||
    e2e_fail "$name: standard error was '$(cat -v "$work/err")', expected '$expected'"
  rm -f "$folder/save.bzs"
}
rm -f "$folder/save.bzs"
mkfifo "$folder/save.bzs"
refuse_save "a FIFO" "Path/File access error"
for device in /dev/tty /dev/ptmx /dev/zero; do
  ln -s "$device" "$folder/save.bzs"
  refuse_save "a link to $device" "Path/File access error"
done
if [ "$(id -u)" = 0 ]; then
  # Another user's link, into a file that user may not read but the game's player may.
  ln -s "$work/secret" "$folder/save.bzs"
  chown -h nobody "$folder/save.bzs"
  refuse_save "another user's link" "Permission denied"
fi

# Past the pictures with a key each until the walk shows the hero on row 4 at the column; fails
# naming the cell when he is not there.
hero_on_row_4() {
  for ((i = 0; i < 100; i++)); do
    [ "$(e2e_screen | sed -n 4p | cut -c"$1")" = 0 ] && return
    e2e_screen | grep -qF "Loading:" || e2e_keys Space
    sleep 0.3
  done
  e2e_fail "the hero is not on $2"
}

# A good save: the walk begins on its cell, and an "s" at once writes the same bytes again. The
# run is recorded, and played back from the save the recording keeps.
printf '%s' "$save" > "$folder/save.bzs"
E2E_DATA=$folder
E2E_ARGS=(--continue --record "$work/continued.bzr" --write-screens "$work/continued.screens")
e2e_begin
hero_on_row_4 30 "the saved cell"
e2e_screen | grep -qF "5) Exit" && e2e_fail "the main menu came instead of the walk"
rm "$E2E_DIR/game/save.bzs"
e2e_type s
e2e_wait_file "$E2E_DIR/game/save.bzs" 5 || e2e_fail "no save file"
sleep 0.3
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
printf '%s' "$save" > "$work/expected.bzs"
cmp -s "$E2E_DIR/game/save.bzs" "$work/expected.bzs" ||
  e2e_fail "the save saved again is not the same: $(od -c "$E2E_DIR/game/save.bzs" | head -5)"
rm "$folder/save.bzs"
"$E2E_BZTRD" --data "$folder" --replay "$work/continued.bzr" --check "$work/continued.screens" \
  </dev/null >"$work/out" 2>"$work/err" ||
  e2e_fail "the recorded continued run does not play back: $(cat "$work/err")"
cmp -s "$folder/save.bzs" "$work/expected.bzs" || e2e_fail "the playback saved another save"

# A save in a link: --save-link prints it, and --continue --from walks on from it after the
# pictures, saving to the player's own save file; a tampered link is refused as a file is.
# The hero at column 40, row 4; the player's own save elsewhere.
linked=$' 81 \r\n 15 \r\n 30 \r\n 36 \r\n 0 \r\n 0 \r\n 40 \r\n 4 \r\n 40 \r\n 4 \r\n'
printf '%s' "$linked" > "$folder/save.bzs"
link=$("$E2E_BZTRD" --data "$folder" --save-link --page-address 'https://play.example/bztrd/') ||
  e2e_fail "--save-link failed"
[ "$link" = "https://play.example/bztrd/#save=$(printf '%s' "$linked" | base64 -w0 | tr '+/' '-_' | tr -d =)" ] ||
  e2e_fail "--save-link printed '$link'"
rm "$folder/save.bzs"
"$E2E_BZTRD" --data "$folder" --save-link >"$work/out" 2>"$work/err" && e2e_fail "--save-link without a save succeeded"
[ "$?" = 2 ] || e2e_fail "--save-link without a save: status other than 2"
[ ! -s "$work/out" ] || e2e_fail "--save-link without a save printed '$(cat "$work/out")'"
"$E2E_BZTRD" --data "$folder" --continue --from "${link/\#save=I/\#save=J}" </dev/null >"$work/out" 2>"$work/err"
[ "$?" = 2 ] || e2e_fail "a tampered link: status other than 2"
[ "$(cat "$work/err")" = "bztrd: cannot continue the saved game in the link: line 1: '\$81 ' is not a whole number as the game writes one, such as ' 100 ' or '-5 '" ] ||
  e2e_fail "a tampered link: standard error was '$(cat "$work/err")'"
[ ! -s "$work/out" ] || e2e_fail "a tampered link: something reached the terminal"

e2e_cleanup
printf '%s' "$save" > "$work/own.bzs"
E2E_ARGS=(--continue --from "$link" --record "$work/linked.bzr" --write-screens "$work/linked.screens")
E2E_COPY_DATA=1
e2e_begin
cp "$work/own.bzs" "$E2E_DIR/game/save.bzs"
hero_on_row_4 40 "the linked save's cell"
e2e_type s
for ((i = 0; i < 50; i++)); do
  cmp -s "$E2E_DIR/game/save.bzs" <(printf '%s' "$linked") && break
  sleep 0.1
done
cmp -s "$E2E_DIR/game/save.bzs" <(printf '%s' "$linked") ||
  e2e_fail "the player's own save file is not the linked save saved again"
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
"$E2E_BZTRD" --data "$folder" --replay "$work/linked.bzr" --check "$work/linked.screens" \
  </dev/null >"$work/out" 2>"$work/err" ||
  e2e_fail "the run continued from a link does not play back: $(cat "$work/err")"
e2e_done
