# SPDX-License-Identifier: MIT
# cpack -G DEB: the Debian package holds the installation under /usr and depends on the runtime
# libraries the programs link; unpacked into a scratch root with dpkg -x, its game is played
# from an empty folder.
#   bash package_test.sh BUILD_DIR SOURCE_DIR HAVE_WINDOW HAVE_ICONS
set -u
build=$1 source=$2 window=$3 icons=$4

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "package: skipped, $tool is not installed (scripts/install_deps.sh)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
source "$source/tests/install/installed_files.sh"

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$scratch/cpack.log")"
deb=$(ls "$scratch"/out/bztrd_*.deb 2>/dev/null)
[ -f "$deb" ] || fail "no package: $(ls "$scratch/out")"

want=$(installed_files "$window" "$icons" | sed 's|^|./usr/|')
got=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "the package's files differ: $(diff <(echo "$want") <(echo "$got") | grep '^[<>]')"

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libc6 libstdc++6)
[ "$window" = 1 ] && needed+=(libsdl2-2.0-0 libpng16-16)
for package in "${needed[@]}"; do
  sed 's/, */\n/g' <<<"$depends" | sed 's/ .*//' | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package Section)" = $'Package: bztrd\nSection: games' ] ||
  fail "package name and section: $(dpkg-deb -f "$deb" Package Section)"

dpkg -x "$deb" "$scratch/root"
source "$source/tests/e2e/e2e_lib.sh" "$scratch/root/usr/bin/bztrd" "$source/data"
E2E_NAME=package
trap 'e2e_cleanup; rm -rf "$scratch"' EXIT
E2E_COPY_DATA=0
e2e_begin
e2e_pass_start_up
e2e_new_game
e2e_wait_for "LANDING"
e2e_keys Escape
e2e_wait_end
e2e_expect_status 0
e2e_expect_sane
[ -z "$(ls -A "$E2E_DIR/game")" ] || e2e_fail "the game wrote into the folder it started in"
e2e_done
