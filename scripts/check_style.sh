#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the written style: every C++ source laid out as .clang-format says (generated files,
# which say "do not edit" on their first line, excepted), and every source file of ours
# carrying its licence line (a generated file's terms are those of what it is made from, listed
# in the package's copyright file). Prints what differs and fails; `--fix` lays the sources out.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = --fix ] && fix=1
status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | while read -r f; do
  head -n 2 "$f" | grep -q 'do not edit' || echo "$f"; done)
if [ "$fix" = 1 ]; then
  clang-format -i "${sources[@]}"
elif ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check_style: run scripts/check_style.sh --fix" >&2
  status=1
fi
while read -r f; do
  case "$f" in tests/fixtures/* | tests/replays/* | */corpus/*) continue ;; esac
  head -n 2 "$f" | grep -q 'do not edit' && continue
  head -n 3 "$f" | grep -q 'SPDX-License-Identifier:' || {
    echo "check_style: $f has no SPDX-License-Identifier line" >&2
    status=1
  }
done < <(git ls-files '*.cpp' '*.h' '*.js' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' .ci/run)
exit "$status"
