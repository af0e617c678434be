#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test. Extra arguments go to cmake (e.g. -DBZTRD_SANITIZE=ON).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
"$top/scripts/install_deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBZTRD_TESTS=ON -DBZTRD_BENCH=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
