#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian packages bztrd and bztrd-window as a distribution builds them: the hardening
# flags of dpkg-buildflags, the games layout (/usr/games, /usr/share/games/bztrd), stripped
# programs, and the same bytes from any folder for the same SOURCE_DATE_EPOCH (by default the
# date of the newest entry in NEWS.md).
#   scripts/package.sh [OUT_DIR]     the packages into OUT_DIR (default build-package/packages)
# BUILD_DIR (default build-package) is the build folder, JOBS the compiler runs at once.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build=$(realpath -m "${BUILD_DIR:-$top/build-package}")
out=$(realpath -m "${1:-$build/packages}")
for tool in dpkg-buildflags dpkg-parsechangelog dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/install_deps.sh)" >&2; exit 1; }
done

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$top/NEWS.md" -STimestamp)}
# Every hardening feature, bind-now included. dpkg-buildflags maps the folder it runs in (the
# checkout) out of the debugging information; the build folder is mapped here.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(cd "$top" && dpkg-buildflags --get CXXFLAGS) $(cd "$top" && dpkg-buildflags --get CPPFLAGS)"
cxxflags+=" -ffile-prefix-map=$build=."
ldflags=$(cd "$top" && dpkg-buildflags --get LDFLAGS)

# Build type None: the flags are the distribution's alone. Neither tests nor tools.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DBZTRD_GAMES_LAYOUT=ON -DBZTRD_TESTS=OFF -DBZTRD_BENCH=OFF -DBZTRD_TOOLS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
mkdir -p "$out"
started=$(date +%s%N)
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" ||
  { cat "$build/cpack.log" >&2; exit 1; }
# What was made: each package with its size, and the time cpack took.
awk -v ns=$(($(date +%s%N) - started)) 'BEGIN { printf "cpack: %.1f s\n", ns / 1e9 }'
for deb in "$out"/*.deb; do echo "$deb: $(stat -c %s "$deb") bytes"; done
