# SPDX-License-Identifier: MIT
# The installed packages played as a player plays them (run by package_test.sh, as an ordinary
# user and as root, each with a home folder of their own): started from /, a save lands in the
# player's ~/.local/share/bztrd and nothing is written anywhere else, the installed game files
# unchanged; --help names them; --window finds the window program, which finds no desktop here.
#   bash package_play.sh
source "$(dirname "$0")/e2e_lib.sh" /usr/games/bztrd /usr/share/games/bztrd
source "$(dirname "$0")/save_in_home.sh"
E2E_NAME="package_play as $(id -un)"
game_files=/usr/share/games/bztrd

# Every file under a folder with its size and time of change.
listing() { find "$1" -printf '%p %s %T@\n' | sort; }
before=$(listing "$game_files")

E2E_COPY_DATA=0
E2E_START_DIR=/
play_a_save_into_home
[ "$(listing "$game_files")" = "$before" ] || e2e_fail "the installed game files changed: $(ls -A "$game_files")"
e2e_cleanup

/usr/games/bztrd --help | grep -qF "installed game files ($game_files)" ||
  e2e_fail "--help does not name the installed game files: $(/usr/games/bztrd --help | tail -4)"
said=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY /usr/games/bztrd --window 2>&1 </dev/null)
grep -qF "cannot open a window: no desktop" <<<"$said" || e2e_fail "bztrd --window says: $said"
e2e_done
