#!/usr/bin/env bash
# Builds the game and starts it in this terminal, in the folder of the bundled game files.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install_deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target bztrd -j "$(nproc)" >/dev/null
cd "$top/data"
exec "$top/build/bztrd" "$@"
