# SPDX-License-Identifier: MIT
# cmake --install as a player's system gets it: every file in its GNU folder, DESTDIR honoured,
# the desktop entry and the software-centre entry valid, the manual page readable, the icons of
# their sizes; then the installed game played by an ordinary user from an empty folder with the
# game files read-only.
#   bash install_test.sh BUILD_DIR SOURCE_DIR HAVE_WINDOW HAVE_ICONS
set -u
build=$1 source=$2 window=$3 icons=$4
player=bztrd-player

fail() {
  echo "install: FAILED: $*" >&2
  exit 1
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/bztrd-install.XXXXXX")
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || fail "cmake --install: $(cat "$scratch/install.log")"

source "$(dirname "$0")/installed_files.sh"
want=$(installed_files plain all "$window" "$icons")
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "installed files differ: $(diff <(echo "$want") <(echo "$got") | grep '^[<>]')"
for pair in share/bztrd/test.bzm:data/test.bzm share/bztrd/end.bmp:data/end.bmp \
  share/doc/bztrd/not-bugs.md:docs/not-bugs.md; do
  cmp -s "$prefix/${pair%%:*}" "$source/${pair#*:}" || fail "${pair%%:*} is not the source's ${pair#*:}"
done

# DESTDIR puts the same installation under another root.
DESTDIR=$scratch/stage cmake --install "$build" --prefix /opt/bztrd >/dev/null 2>&1
[ -x "$scratch/stage/opt/bztrd/bin/bztrd" ] && [ -f "$scratch/stage/opt/bztrd/share/bztrd/test.bzm" ] ||
  fail "DESTDIR was not honoured: $(cd "$scratch/stage" 2>/dev/null && find . -type f | head -5)"

desktop=$prefix/share/applications/bztrd.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate warns: $validation"
for line in "Icon=bztrd" "Categories=Game;AdventureGame;" "Name=Brax Zapov Tardivent"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
done
if [ "$window" = 1 ]; then
  grep -qxF "Exec=bztrd --window" "$desktop" && grep -qxF "Terminal=false" "$desktop" &&
    grep -qxF "StartupWMClass=bztrd-window" "$desktop" ||
    fail "the desktop entry does not start the window: $(cat "$desktop")"
fi
validation=$(appstreamcli validate --pedantic --no-net "$prefix"/share/metainfo/*.metainfo.xml 2>&1) ||
  fail "appstreamcli validate: $validation"
cmp -s "$prefix/share/icons/hicolor/scalable/apps/bztrd.svg" "$source/dist/bztrd.svg" ||
  fail "the scalable icon is not dist/bztrd.svg"

manual=$(MANWIDTH=80 man -l "$prefix/share/man/man6/bztrd.6.gz" 2>"$scratch/man.err" | col -b)
[ -s "$scratch/man.err" ] && fail "man -l complains: $(cat "$scratch/man.err")"
for text in NAME SYNOPSIS OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" "--data dir" BZTRD_DATA \
  XDG_DATA_HOME "~/.local/share/bztrd" "/usr/share/bztrd" "Escape"; do
  grep -qF -- "$text" <<<"$manual" || fail "the manual page lacks '$text'"
done

# PNG width and height are the big-endian words at bytes 16 and 20.
if [ "$icons" = 1 ]; then
  for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/bztrd.png
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$icon is $dims"
  done
fi

# The game files made read-only, a second set of game files with a map of its own, and one
# without its pictures; then the player's part, as an ordinary user.
chmod -R a-w "$prefix/share/bztrd"
mkdir "$scratch/other" "$scratch/nopics"
cp "$source"/data/* "$scratch/other/"
sed -i 's/LANDING/HANGAR!/' "$scratch/other/test.bzm"
cp "$source/data/test.bzm" "$scratch/nopics/"
mkdir "$scratch/home" "$scratch/scripts"
cp "$source/tests/e2e/e2e_lib.sh" "$source"/tests/install/{installed_play,save_in_home}.sh "$scratch/scripts/"
chmod -R a+rX "$scratch"
run=(env -i "HOME=$scratch/home" "SHELL=/bin/sh" "PATH=$PATH" "TERM=${TERM:-xterm}" "LANG=C.UTF-8"
  bash "$scratch/scripts/installed_play.sh" "$prefix" "$scratch")
if [ "$(id -u)" -eq 0 ]; then
  if ! id -u "$player" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$player" >/dev/null 2>&1 ||
      id -u "$player" >/dev/null 2>&1 || { echo "install: skipped, no ordinary user can be made"; exit 77; }
  fi
  command -v runuser >/dev/null || { echo "install: skipped, runuser is not installed"; exit 77; }
  chown "$player" "$scratch/home"
  runuser -u "$player" -- "${run[@]}"
else
  "${run[@]}"
fi
