#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page and plays it in headless Chromium (tests/web). The reference frames come
# from the native tools, built here in build/ (BUILD_DIR) when they are missing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
native="${BUILD_DIR:-$top/build}"
site="${BUILD_WEB_DIR:-$top/build-web}/site"

"$top/scripts/web.sh" build
if [ ! -x "$native/tools/render_screen" ] || [ ! -x "$native/tools/render_picture" ]; then
  cmake -S "$top" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$native" --target render_screen render_picture bztrd -j "$(nproc)" >/dev/null
cd "$top/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node web_test.js "$site" "$native" "$top"
