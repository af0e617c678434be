#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Line coverage of the part of the game each fuzzer is aimed at, reached by the inputs of a
# fuzzing run: builds the fuzzers with clang's source coverage (in build-fuzz-cov), runs every
# input once and prints llvm-cov's report for that fuzzer's source files. Needs llvm-cov and
# llvm-profdata (Debian package llvm-14).
# Usage: coverage.sh [FUZZ_WORK [NAME...]]   (FUZZ_WORK as run_fuzzers.sh left it;
#        default build-fuzz/fuzz/work)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(cd "$here/../.." && pwd)"
work="$(cd "${1:-$top/build-fuzz/fuzz/work}" && pwd)"
shift $(( $# < 1 ? $# : 1 ))
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(map walk picture keys line save)
build="$top/build-fuzz-cov"
cov="$(command -v llvm-cov || command -v llvm-cov-14)" || { echo "llvm-cov is missing: apt-get install llvm-14" >&2; exit 2; }
profdata="$(command -v llvm-profdata || command -v llvm-profdata-14)"

# The source files that fuzzer $1 is aimed at.
sources() {
  case "$1" in
    map) echo src/explore/map_file.cpp src/explore/draw_map.cpp ;;
    walk) echo src/explore/*.cpp src/encounter/*.cpp ;;
    picture) echo src/picture/*.cpp src/platform/host/terminal/{screen_image,screen_writer,block_colour,colour_choice}.cpp ;;
    keys) echo src/platform/host/terminal/key_decoder.cpp src/platform/host/terminal/key_input.cpp ;;
    line) echo src/console/line_input.cpp src/console/field.cpp ;;
    save) echo src/explore/save_game.cpp src/console/number_form.cpp src/platform/files/files.cpp ;;
  esac
}

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBZTRD_FUZZ=ON \
  -DBZTRD_TESTS=OFF -DBZTRD_BENCH=OFF -DBZTRD_WINDOW=OFF \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers >/dev/null

for name in "${names[@]}"; do
  program="$build/fuzz/${name}_fuzz"
  rm -f "$build/$name".*.profraw
  dirs=("$here/corpus/$name")
  [ -d "$work/corpus/$name" ] && dirs+=("$work/corpus/$name")
  case "$name" in
    map) dirs+=("$top/data/test.bzm") ;;
    picture) dirs+=("$top"/data/*.bmp "$top/tests/fixtures/bmpsuite") ;;
  esac
  inputs="$(find "${dirs[@]}" -type f | wc -l)"
  find "${dirs[@]}" -type f -print0 |
    LLVM_PROFILE_FILE="$build/$name.%p.profraw" xargs -0 -n 500 "$program" -timeout=5 >/dev/null 2>&1
  "$profdata" merge -sparse "$build/$name".*.profraw -o "$build/$name.profdata"
  echo "== $name: $inputs inputs"
  # shellcheck disable=SC2046
  (cd "$top" && "$cov" report "$program" -instr-profile="$build/$name.profdata" $(sources "$name"))
done
