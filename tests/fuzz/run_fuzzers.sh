#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the fuzzers of tests/fuzz: each first replays its checked-in corpus (and the game's own
# files that seed it), then fuzzes for a fixed time. A crash, leak, timeout over 1 s or
# sanitizer report fails the run and prints the input that caused it.
# Usage: run_fuzzers.sh FUZZER_DIR [SECONDS_EACH [AT_ONCE [NAME...]]]
#   FUZZER_DIR   where the *_fuzz programs are (build-fuzz/fuzz)
#   SECONDS_EACH fuzzing time of each fuzzer (default 45; 0 replays only)
#   AT_ONCE      fuzzers run side by side (default 2)
# Inputs the fuzzers find go to FUZZ_WORK (default FUZZER_DIR/work), never into the repository.
set -euo pipefail
bin="$(cd "$1" && pwd)"
seconds="${2:-45}"
at_once="${3:-2}"
shift $(( $# < 3 ? $# : 3 ))
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
work="${FUZZ_WORK:-$bin/work}"
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(map walk picture keys line save recording screens link)

# The folders of inputs that seed fuzzer $1: its checked-in corpus, then the game's own files,
# the picture corpus of the tests and the recorded games.
seed_dirs() {
  echo "$here/corpus/$1"
  case "$1" in
    map)
      mkdir -p "$work/game-map"
      cp "$top/data/test.bzm" "$work/game-map/"
      echo "$work/game-map" ;;
    picture)
      mkdir -p "$work/game-pictures"
      cp "$top"/data/*.bmp "$work/game-pictures/"
      echo "$work/game-pictures"
      for d in "$top"/tests/fixtures/bmpsuite/*/; do echo "${d%/}"; done ;;
    recording | screens)
      local ending=bzr
      [ "$1" = screens ] && ending=screens
      mkdir -p "$work/game-$1"
      cp "$top"/tests/replays/*."$ending" "$work/game-$1/"
      echo "$work/game-$1" ;;
  esac
}

# Prints the report of a failure from log $1: from the sanitizer's or the fuzzer's first word
# on it, without the progress lines.
show_report() {
  grep -v -e '^#' -e '^Executed ' -e '^Running: ' -e '^INFO: ' "$1" |
    sed -n '/ERROR\|runtime error\|property does not hold\|[Tt]imeout\|leak\|deadly signal/,$p' |
    grep -v -e '^  [A-Z][a-zA-Z ]*: *[0-9a-f ]*$' -e 'Shadow byte' | head -n 80
}

# Prints an input that made a fuzzer fail, so that it is in the log.
show_input() {
  echo "--- input $(basename "$1") ($(stat -c %s "$1") bytes), base64:"
  base64 -w 76 "$1"
  echo "--- to reproduce: base64 -d > input <<< '...'; $bin/$2_fuzz input"
  echo "--- and keep it as a regression input: cp input $here/corpus/$2/"
}

# Replays and fuzzes one fuzzer; leaves NAME.status holding 0 when it passed.
run_one() {
  set +e +o pipefail  # a figure missing from a log is no failure
  local name="$1" program="$bin/${1}_fuzz" log="$work/$1.log"
  local -a dirs
  mapfile -t dirs < <(seed_dirs "$name")
  local options=(-timeout=1 -rss_limit_mb=2048 -print_final_stats=1)
  echo 1 > "$work/$name.status"
  rm -f "$work/$name"-crash-* "$work/$name"-leak-* "$work/$name"-timeout-* "$work/$name"-oom-*
  # The whole corpus, one input at a time; a failing one is the last that was running.
  if ! find "${dirs[@]}" -type f -print0 | xargs -0 "$program" "${options[@]}" > "$log" 2>&1; then
    echo "== $name: an input of the corpus fails"
    show_report "$log"
    local last
    last="$(grep '^Running: ' "$log" | tail -n 1 | cut -d' ' -f2-)"
    [ -n "$last" ] && show_input "$last" "$name"
    return
  fi
  local replayed
  replayed="$(grep -c '^Executed ' "$log" || true)"
  if [ "$seconds" -gt 0 ]; then
    mkdir -p "$work/corpus/$name"
    if ! "$program" "${options[@]}" -max_total_time="$seconds" -dict="$here/$name.dict" \
        -artifact_prefix="$work/$name-" "$work/corpus/$name" "${dirs[@]}" >> "$log" 2>&1; then
      echo "== $name: fuzzing found a failure"
      show_report "$log"
      local found
      for found in "$work/$name"-crash-* "$work/$name"-leak-* "$work/$name"-timeout-* "$work/$name"-oom-*; do
        [ -e "$found" ] && show_input "$found" "$name"
      done
      return
    fi
  fi
  local runs cov
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | awk '{print $2}')"
  cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)"
  echo "== $name: passed; corpus of $replayed inputs replayed; ${runs:-0} runs in ${seconds} s; ${cov:-no coverage figure}"
  echo 0 > "$work/$name.status"
}

mkdir -p "$work"
work="$(cd "$work" && pwd)"
for name in "${names[@]}"; do
  [ -x "$bin/${name}_fuzz" ] || { echo "no fuzzer $bin/${name}_fuzz" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  run_one "$name" &
done
wait

failed=0
for name in "${names[@]}"; do
  [ "$(cat "$work/$name.status")" = 0 ] || { echo "fuzzer $name failed (log: $work/$name.log)"; failed=1; }
done
exit "$failed"
