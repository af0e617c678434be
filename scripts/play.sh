#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game (only what playing needs) and starts it in this terminal with the checkout's
# game files. Arguments go to the game, e.g. --window.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$top/build}"
"$top/scripts/install_deps.sh" play
echo "Building the game in $build ..." >&2
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBZTRD_TESTS=OFF -DBZTRD_BENCH=OFF
cmake --build "$build" --target bztrd -j "$(nproc)"
exec "$build/bztrd" "$@"
