#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game's web page into build-web/site/ with Emscripten and serves it on
# http://127.0.0.1:8000/ (Ctrl+C stops the server). `scripts/web.sh build` only builds.
# BUILD_WEB_DIR changes the build folder, PORT the server's port.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_WEB_DIR:-$top/build-web}"
port="${PORT:-8000}"

"$top/scripts/install_deps.sh" web
# Emscripten's tools run under node and need Debian's acorn, which a node installed elsewhere
# does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "The site is in $build/site"

[ "${1:-}" = build ] && exit 0
echo "Play at http://127.0.0.1:$port/"
cd "$build/site"
exec python3 -m http.server "$port" --bind 127.0.0.1
