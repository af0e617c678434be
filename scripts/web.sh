#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game's web page into build-web/site/ with Emscripten, each text and code file with
# .br and .gz copies beside it, and serves it on http://127.0.0.1:8000/ (Ctrl+C stops the
# server). `scripts/web.sh build` only builds.
# BUILD_WEB_DIR changes the build folder, PORT the server's port.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_WEB_DIR:-$top/build-web}"
port="${PORT:-8000}"

"$top/scripts/install_deps.sh" web
# terser, which makes the page's JavaScript smaller.
npm ci --prefix "$top/tools/web" --no-audit --no-fund --loglevel=error
# Emscripten's tools run under node and need Debian's acorn, which a node installed elsewhere
# does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$build" -j "$(nproc)"
# Each text and code file also compressed beside itself, for servers that send such files as
# they are (README.md): brotli and gzip at their best, the same bytes at every build.
for file in "$build"/site/*.{html,js,wasm,data,bmp,webmanifest,svg}; do
  brotli -q 11 -f -o "$file.br" "$file"
  gzip -9n -c "$file" >"$file.gz"
done
echo "The site is in $build/site"

[ "${1:-}" = build ] && exit 0
echo "Play at http://127.0.0.1:$port/"
cd "$build/site"
exec python3 -m http.server "$port" --bind 127.0.0.1
