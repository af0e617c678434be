#!/usr/bin/env bash
# Recordings and screen lists that are not whole are refused before anything is played: status
# 2, one line on standard error naming the file and what is wrong, nothing on the screen.
# `refusals_test.sh BZTRD DATA_DIR`.
set -u
bztrd=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-refusals.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp -r "$data/." "$dir/"
cd "$dir" || exit 1
failed=0
header=$'bztrd-session 1\nprogram bztrd 0.1.0\nclock 12:00:00.50\n'

# refused NAME CONTENT REASON [OPTIONS...]: the recording NAME with CONTENT is refused with REASON.
refused() {
  local name=$1 content=$2 reason=$3
  shift 3
  printf '%s' "$content" >"$name"
  "$bztrd" --replay "$name" "$@" </dev/null >out.txt 2>err.txt
  local status=$? lines
  lines=$(wc -l <err.txt)
  if [ "$status" != 2 ] || [ "$lines" != 1 ] || ! grep -qF "bztrd: $name: $reason" err.txt || [ -s out.txt ]; then
    echo "FAILED: $name: status $status, $lines lines on stderr: $(cat err.txt), stdout $(wc -c <out.txt) bytes"
    failed=1
  fi
}

refused empty.bzr "" "empty file, not a session recording"
refused map.bzr "$(cat test.bzm)" "not a session recording"
refused future.bzr $'bztrd-session 3\nprogram bztrd 9.0.0\nclock 12:00:00.50\n' "recording format version 3"
# A recording of a continued game whose save is one blank: checked as a save file is.
refused continued.bzr $'bztrd-session 2\nprogram bztrd 9.0.0\nclock 12:00:00.50\nsave 20\n0 32 0 1\n' \
  "the saved game it continues: line 1: ' ' is not a whole number as the game writes one"
refused saveless.bzr $'bztrd-session 2\nprogram bztrd 9.0.0\nclock 12:00:00.50\n0 32 0 1\n' "line 4: expected \"save HEX\""
refused header_cut.bzr $'bztrd-session 1\nprogram bztrd 0.1.0\n' "cut short in its header"
refused line_cut.bzr "${header}0 32 0 1503"$'\n'"1 3" "line 5: cut short"
refused negative.bzr "${header}-1 32 0 1"$'\n' "line 4: a negative poll count"
refused decreasing.bzr "${header}5 32 0 1"$'\n'"4 32 0 1"$'\n' "line 5: poll count 4 is not after the previous key's 5"
# Bounds no recording of the program reaches: a count the run would spin for ever to reach, a
# pause no cast holds, a line with no end.
refused far.bzr "${header}0 32 0 1"$'\n'"1000000000000000000 13 0 1"$'\n' "line 5: poll count 1000000000000000000 is more than"
refused pause.bzr "${header}0 32 0 9999999999999"$'\n' "line 4: 9999999999999 milliseconds between two keys"
refused endless.bzr "${header}$(head -c 100000 /dev/zero | tr '\0' 7)" "line 4: longer than 4096 bytes"
# What is not a regular file is refused at once: a device that never ends, a FIFO with no writer.
mkfifo fifo.bzr
for f in /dev/zero fifo.bzr; do
  for option in --replay --check; do
    args=("$option" "$f")
    [ "$option" = --check ] && args=(--replay good.bzr --check "$f")
    cp "$here/menus_and_codes.bzr" good.bzr
    timeout 20 "$bztrd" "${args[@]}" </dev/null >out.txt 2>err.txt
    status=$?
    [ $status = 2 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -qF "bztrd: $f: not a regular file" err.txt ||
      { echo "FAILED: $option $f: status $status: $(head -c 300 err.txt)"; failed=1; }
  done
done
# A screen list's text reaches the terminal escaped: no byte of it can act on the terminal.
printf 'bztrd-screens 1\nscreen end\nmode \033]0;owned\a\033[2J\ncursor 1 1 hidden\n' >evil.screens
"$bztrd" --replay good.bzr --check evil.screens </dev/null >out.txt 2>err.txt
status=$?
[ $status = 2 ] && [ "$(wc -l <err.txt)" = 1 ] && ! grep -q $'[\x01-\x09\x0b-\x1f\x7f]' err.txt &&
  grep -qF 'unknown mode "\x1b]0;owned\x07\x1b[2J"' err.txt ||
  { echo "FAILED: escaped mode name: status $status: $(od -c err.txt | head -5)"; failed=1; }
# The files to write are told from the files read by what they are, not by their names: the
# recording being read stays as it was, and one file never takes both the recording and the list.
cp good.bzr g.bzr
cp "$here/menus_and_codes.screens" c.screens
ln c.screens hard.screens
for args in "--replay g.bzr --record ./g.bzr" "--replay g.bzr --write-screens ./g.bzr" \
            "--record r.bzr --write-screens ./r.bzr" "--replay g.bzr --check c.screens --record hard.screens"; do
  # shellcheck disable=SC2086
  timeout 20 "$bztrd" $args </dev/null >out.txt 2>err.txt
  status=$?
  [ $status = 2 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q "^bztrd: .*: is a file this run also reads or writes" err.txt &&
    cmp -s g.bzr good.bzr && cmp -s c.screens "$here/menus_and_codes.screens" && [ ! -e r.bzr ] ||
    { echo "FAILED: options $args: status $status: $(cat err.txt)"; failed=1; }
done
# A run refused after its files were made (no terminal to play in; a recording whose saved game
# is damaged) leaves none of them behind.
rm -f r.bzr s.screens
"$bztrd" --terminal --record r.bzr --write-screens s.screens </dev/null >out.txt 2>err.txt
[ $? = 1 ] && grep -qF "not a terminal" err.txt && [ ! -e r.bzr ] && [ ! -e s.screens ] ||
  { echo "FAILED: a run with no terminal left: $(ls r.bzr s.screens 2>&1) $(cat err.txt)"; failed=1; }
printf 'bztrd-session 2\nprogram bztrd 9.0.0\nclock 12:00:00.50\nsave 20\n0 32 0 1\n' >continued.bzr
"$bztrd" --replay continued.bzr --write-screens s.screens </dev/null >out.txt 2>err.txt
[ $? = 2 ] && grep -qF "the saved game it continues" err.txt && [ ! -e s.screens ] ||
  { echo "FAILED: a refused continued recording left its screen list: $(cat err.txt)"; failed=1; }
rm -f missing.bzr
"$bztrd" --replay missing.bzr </dev/null >out.txt 2>err.txt
[ $? = 2 ] && grep -qF "bztrd: missing.bzr: No such file or directory" err.txt || { echo "FAILED: missing file: $(cat err.txt)"; failed=1; }
# A good recording with a damaged screen list.
head -c 200 "$here/menus_and_codes.screens" >cut.screens
cp "$here/menus_and_codes.bzr" good.bzr
"$bztrd" --replay good.bzr --check cut.screens </dev/null >out.txt 2>err.txt
[ $? = 2 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -qF "bztrd: cut.screens: line " err.txt ||
  { echo "FAILED: cut screen list: $(cat err.txt)"; failed=1; }
# Options that do not go together.
for args in "--check x.screens" "--speed 2" "--replay good.bzr --speed -1" "--replay good.bzr --speed fast" \
            "--replay good.bzr --speed 1e-300" "--replay good.bzr --speed 0.001" "--replay good.bzr --speed 1e7" \
            "--write-screens x.screens" "--replay good.bzr --check a --write-screens b" "--record good.bzr --replay good.bzr" \
            "--replay good.bzr --write-screens good.bzr" "--record x.bzr --write-screens x.bzr"; do
  # shellcheck disable=SC2086
  "$bztrd" $args </dev/null >out.txt 2>err.txt
  [ $? = 2 ] && grep -q "^bztrd: " err.txt || { echo "FAILED: options $args: $(cat err.txt)"; failed=1; }
done
[ "$failed" = 0 ] && echo "refusals: passed"
exit "$failed"
