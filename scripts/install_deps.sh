#!/usr/bin/env bash
# Installs the Debian packages the game's build and tests need, when some are missing.
# `install_deps.sh web` also installs what the web page's build and its browser tests need.
set -euo pipefail

packages=(
  cmake make g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux python3
  libsdl2-dev libx11-dev libpng-dev xvfb xdotool imagemagick
  console-setup-linux unifont
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten node-acorn chromium)
  # A node installed from elsewhere brings its own npm, which Debian's npm would conflict with.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
