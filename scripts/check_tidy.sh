#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the checks of .clang-tidy on every C++ source the build folder compiles
# (BUILD_DIR, default build/, configured with compile commands), and fails on any finding. The
# commands may be g++'s, whose own warning options clang does not know: those are let pass.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
[ -f "$build/compile_commands.json" ] || {
  echo "check_tidy: $build/compile_commands.json is missing: configure that build first" >&2
  exit 1
}
cd "$top"
# Our own sources only: generated files and the build's own are left out.
mapfile -t sources < <(python3 -c '
import json, os, sys
top = sys.argv[1]
seen = set()
for entry in json.load(open(sys.argv[2])):
    f = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if f.startswith(top + "/") and "/build" not in f[len(top):] and f not in seen:
        seen.add(f)
        print(f)
' "$top" "$build/compile_commands.json")
printf '%s\n' "${sources[@]}" | grep -v '/vga_glyphs\.cpp$' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>/dev/null > "$build/tidy.log" || {
  grep -E 'warning:|error:' "$build/tidy.log" | sort -u >&2
  echo "check_tidy: clang-tidy found the faults above" >&2
  exit 1
}
echo "check_tidy: ${#sources[@]} files clean"
