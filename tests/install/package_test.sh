# SPDX-License-Identifier: MIT
# The Debian packages as a distribution takes them. scripts/package.sh run in two build folders
# gives the same bytes; each package holds its own files and depends on what it should; lintian
# (pedantic, with the experimental and informational tags) finds no error and no warning that
# the packages do not override with a reason. Installed with apt-get: without bztrd-window,
# bztrd --window names the package to install; with it, the game plays from / as an ordinary
# user and as root, each saving in their own folder; apt-get purge leaves no file of ours.
#   bash tests/install/package_test.sh [SOURCE_DIR]
# Exit status 77 (skipped) when a tool is missing. The installation needs root and a system
# where neither package is installed; otherwise only it is skipped, and the status says so.
set -u
source=$(realpath "${1:-$(dirname "$0")/../..}")
player=bztrd-player

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

for tool in cpack dpkg-deb dpkg-buildflags dpkg-shlibdeps lintian tmux desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "package: skipped, $tool is not installed (scripts/install_deps.sh)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
source "$source/tests/install/installed_files.sh"

# Two package builds in two folders, for one SOURCE_DATE_EPOCH: the same bytes.
export SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/NEWS.md" -STimestamp)
for build in a b; do
  BUILD_DIR=$scratch/$build bash "$source/scripts/package.sh" "$scratch/$build/out" >"$scratch/$build.log" 2>&1 ||
    fail "scripts/package.sh: $(tail -20 "$scratch/$build.log")"
done
# The figures of the first build: the time cpack took and the size of each package.
grep -E '^cpack: |\.deb: ' "$scratch/a.log" | sed "s|$scratch/a/out/||; s/^/package: /"
# The window package is made where SDL2 is found, the icons' PNGs where rsvg-convert is.
cache=$scratch/a/CMakeCache.txt
window=0 icons=0
grep -q '^SDL2_DIR:PATH=.*[^D]$' "$cache" && window=1
grep -q '^BZTRD_RSVG_CONVERT:FILEPATH=/' "$cache" && icons=1
version=$(sed -n '1s/^bztrd (\([^)]*\)).*/\1/p' "$source/NEWS.md")
arch=$(dpkg --print-architecture)
packages=(bztrd)
[ "$window" = 1 ] && packages+=(bztrd-window)
debs=()
for package in "${packages[@]}"; do
  deb=$scratch/a/out/${package}_${version}_${arch}.deb
  [ -f "$deb" ] || fail "no package $package: $(ls "$scratch/a/out")"
  cmp -s "$deb" "$scratch/b/out/${deb##*/}" ||
    fail "$package differs between two builds: $(diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$scratch/b/out/${deb##*/}"))"
  debs+=("$deb")
done
[ "$(ls "$scratch/a/out"/*.deb | wc -l)" = "${#packages[@]}" ] || fail "packages made: $(ls "$scratch/a/out")"

# What each package holds, and what it depends on: the terminal game on the C and C++ libraries,
# the window on the game of this version and on SDL2.
declare -A part=([bztrd]=game [bztrd-window]=window)
for deb in "${debs[@]}"; do
  package=$(dpkg-deb -f "$deb" Package)
  want=$(installed_files games "${part[$package]}" "$window" "$icons" | sed 's|^|./usr/|')
  got=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
  [ "$got" = "$want" ] || fail "the files of $package differ: $(diff <(echo "$want") <(echo "$got") | grep '^[<>]')"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "$package is not in the section games"
  dpkg-deb -f "$deb" Maintainer | grep -q '@localhost' && fail "$package has no real maintainer address"
done
depends_of() { dpkg-deb -f "$1" Depends | sed 's/, */\n/g'; }
# zlib (a required package of every Debian system) may come too: the terminal's pictures for
# the kitty protocol go compressed with it where the build found it.
names=$(depends_of "${debs[0]}" | sed 's/ .*//' | grep -vx zlib1g | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "libc6 libgcc-s1 libstdc++6 " ] || fail "bztrd depends on more than the C and C++ libraries: $names"
if [ "$window" = 1 ]; then
  depends=$(depends_of "${debs[1]}")
  grep -qxF "bztrd (= $version)" <<<"$depends" || fail "bztrd-window does not depend on bztrd $version: $depends"
  grep -q '^libsdl2-2.0-0 ' <<<"$depends" || fail "bztrd-window does not depend on SDL2: $depends"
  [ "$(dpkg-deb -f "${debs[0]}" Suggests)" = bztrd-window ] || fail "bztrd does not suggest bztrd-window"
fi

# lintian, with each override of the packages carrying its reason on the lines above it.
for overrides in "$source"/dist/lintian/*; do
  awk '/^#/ { reason = 1; next } /^$/ { reason = 0; next } !reason { print FILENAME ": " $0 }' \
    "$overrides" | grep . && fail "an override without a reason"
done
lintian -E --pedantic -I --fail-on error,warning "${debs[@]}" >"$scratch/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$scratch/lintian.log")"
echo "package: lintian says:"
grep -v '^running with root privileges' "$scratch/lintian.log" | sed 's/^/  /'

if [ "$(id -u)" -ne 0 ]; then
  echo "package: the installation skipped, it needs root"
  exit 77
fi
# One installation at a time on this machine, and never over a player's own.
exec 9>"${TMPDIR:-/tmp}/bztrd-package-test.lock"
flock 9
if dpkg-query -W -f='${Status}\n' "${packages[@]}" 2>/dev/null | grep -q 'ok installed'; then
  echo "package: the installation skipped, the packages are installed on this machine"
  exit 77
fi
apt=(apt-get -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300)
export DEBIAN_FRONTEND=noninteractive
# However the test ends, the packages go, and a save a failing run left in the game files too.
trap '"${apt[@]}" purge "${packages[@]}" >/dev/null 2>&1; rm -f /usr/share/games/bztrd/save.bzs
  rmdir /usr/share/games/bztrd /usr/share/games 2>/dev/null; rm -rf "$scratch"' EXIT
"${apt[@]}" install "${debs[0]}" >"$scratch/apt.log" 2>&1 || fail "apt-get install: $(cat "$scratch/apt.log")"
if [ "$window" = 1 ]; then
  said=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY /usr/games/bztrd --window 2>&1 </dev/null)
  status=$?
  [ "$status" = 1 ] && [ "$(wc -l <<<"$said")" = 1 ] && grep -qF "install the package bztrd-window" <<<"$said" ||
    fail "bztrd --window without bztrd-window (status $status) says: $said"
  "${apt[@]}" install "${debs[1]}" >"$scratch/apt.log" 2>&1 || fail "apt-get install: $(cat "$scratch/apt.log")"
  desktop-file-validate /usr/share/applications/bztrd.desktop || fail "the installed desktop entry"
  appstreamcli validate --no-net /usr/share/metainfo/*.metainfo.xml >/dev/null || fail "the installed metainfo"
fi
ours=$(for package in "${packages[@]}"; do installed_files games "${part[$package]}" "$window" "$icons"; done)
for file in $ours; do [ -f "/usr/$file" ] || fail "/usr/$file is not installed"; done

# Played as an ordinary user and as root, each with a home folder of their own.
mkdir "$scratch/scripts" "$scratch"/{home,tmp}-{player,root}
cp "$source/tests/e2e/e2e_lib.sh" "$source"/tests/install/{package_play,save_in_home}.sh "$scratch/scripts/"
chmod -R a+rX "$scratch"
if ! id -u "$player" >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin "$player" >/dev/null 2>&1 ||
    id -u "$player" >/dev/null 2>&1 || fail "no ordinary user can be made"
fi
chown "$player" "$scratch/home-player" "$scratch/tmp-player"
run=(env -i SHELL=/bin/sh "PATH=/usr/games:/usr/bin:/bin" "TERM=${TERM:-xterm}" LANG=C.UTF-8)
runuser -u "$player" -- "${run[@]}" "HOME=$scratch/home-player" "TMPDIR=$scratch/tmp-player" \
  bash "$scratch/scripts/package_play.sh" || fail "played as an ordinary user"
"${run[@]}" "HOME=$scratch/home-root" "TMPDIR=$scratch/tmp-root" bash "$scratch/scripts/package_play.sh" ||
  fail "played as root"

# Purged, nothing of ours is left: no file, no folder of the game's.
"${apt[@]}" purge "${packages[@]}" >"$scratch/apt.log" 2>&1 || fail "apt-get purge: $(cat "$scratch/apt.log")"
for file in $ours; do [ -e "/usr/$file" ] && fail "/usr/$file is left after the purge"; done
for folder in /usr/share/games/bztrd /usr/libexec/bztrd /usr/share/doc/bztrd /usr/share/doc/bztrd-window; do
  [ -e "$folder" ] && fail "$folder is left after the purge: $(ls -A "$folder")"
done
echo "package: passed"
