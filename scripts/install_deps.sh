#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and testing the game need, when some are missing.
#   scripts/install_deps.sh        everything the tests need
#   scripts/install_deps.sh play   only what playing needs: a compiler, CMake, and the window's
#                                  libraries when the system has them
#   scripts/install_deps.sh web    what building the web page and its browser tests need
# Without apt, checks for the tools instead and names those that are missing.
set -euo pipefail

play_packages=(cmake make g++)
window_packages=(libsdl2-dev libpng-dev librsvg2-bin)
test_packages=(
  cmake make g++ clang libclang-rt-14-dev clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux python3
  libsdl2-dev libx11-dev libpng-dev xvfb xdotool imagemagick
  xterm kitty fonts-dejavu-core zlib1g-dev  # the pictures in terminals with graphics
  console-setup-linux unifont  # the fonts the character set is made from (the glyphs test)
  desktop-file-utils man-db groff-base bsdextrautils dpkg-dev
  librsvg2-bin  # rsvg-convert, which draws the icon's PNGs
  appstream lintian  # the checks of the software-centre entry and of the packages
)
web_packages=(emscripten node-acorn chromium python3 librsvg2-bin brotli gzip)
# A node installed from elsewhere brings its own npm, which Debian's npm would conflict with.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

mode=${1:-test}

# Without apt: go on when the tools are there, otherwise say which are missing.
if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  tools=(cmake make)
  [ "$mode" = play ] || tools+=(tmux python3)
  [ "$mode" = web ] && tools+=(emcmake node npm chromium)
  missing=()
  for tool in "${tools[@]}"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  compiler=false
  for cxx in "${CXX:-}" c++ g++ clang++; do
    [ -n "$cxx" ] && command -v "$cxx" >/dev/null 2>&1 && compiler=true && break
  done
  $compiler || missing+=("a C++20 compiler (g++ 12 or clang 14 or newer)")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "This system has no apt to install what is missing; please install: ${missing[*]}" >&2
    exit 1
  fi
  echo "No apt here: using the tools installed; CMake names any library it does not find." >&2
  exit 0
fi

# The packages of the list that are not installed yet.
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# Not root: through sudo, or when there is none, the one line to run as root.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 && sudo=(sudo) || sudo=(none)
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg (a CI image's own updates) may hold the lock for a while: wait for it up to
# five minutes instead of failing at once.
wait_for_lock=(-o DPkg::Lock::Timeout=300)
updated=false
apt_install() {
  if [ "${sudo[*]}" = none ]; then
    echo "Packages are missing and there is no sudo; as root, run: apt-get install $*" >&2
    return 1
  fi
  echo "Installing: $*" >&2
  $updated || "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
  updated=true
  "${sudo[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "$@" >/dev/null
}

if [ "$mode" = play ]; then
  mapfile -t missing < <(missing_of "${play_packages[@]}")
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
  # The window is a bonus: without its libraries the game plays in the terminal.
  mapfile -t missing < <(missing_of "${window_packages[@]}")
  if [ ${#missing[@]} -gt 0 ]; then
    apt_install "${missing[@]}" || echo "The window's libraries could not be installed; the game plays in the terminal." >&2
  fi
elif [ "$mode" = web ]; then
  mapfile -t missing < <(missing_of "${web_packages[@]}")
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
else
  mapfile -t missing < <(missing_of "${test_packages[@]}")
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
fi
