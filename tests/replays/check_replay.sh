#!/usr/bin/env bash
# One recording of tests/replays played back by the program in a fresh copy of the game files
# and checked against its screen list: `check_replay.sh BZTRD DATA_DIR NAME`.
set -u
bztrd=$(realpath "$1")
data=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-replay.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cp -r "$data/." "$dir/"
cd "$dir" && "$bztrd" --replay "$here/$3.bzr" --check "$here/$3.screens"
