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
refused future.bzr $'bztrd-session 2\nprogram bztrd 9.0.0\nclock 12:00:00.50\n' "recording format version 2"
refused header_cut.bzr $'bztrd-session 1\nprogram bztrd 0.1.0\n' "cut short in its header"
refused line_cut.bzr "${header}0 32 0 1503"$'\n'"1 3" "line 5: cut short"
refused negative.bzr "${header}-1 32 0 1"$'\n' "line 4: a negative poll count"
refused decreasing.bzr "${header}5 32 0 1"$'\n'"4 32 0 1"$'\n' "line 5: poll count 4 is not after the previous key's 5"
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
            "--write-screens x.screens" "--replay good.bzr --check a --write-screens b" "--record good.bzr --replay good.bzr" \
            "--replay good.bzr --write-screens good.bzr" "--record x.bzr --write-screens x.bzr"; do
  # shellcheck disable=SC2086
  "$bztrd" $args </dev/null >out.txt 2>err.txt
  [ $? = 2 ] && grep -q "^bztrd: " err.txt || { echo "FAILED: options $args: $(cat err.txt)"; failed=1; }
done
[ "$failed" = 0 ] && echo "refusals: passed"
exit "$failed"
