# SPDX-License-Identifier: MIT
# The files an installation holds, relative to its prefix, one a line in sorted order:
#   installed_files HAVE_WINDOW HAVE_ICONS
installed_files() {
  local files=(bin/bztrd share/applications/bztrd.desktop share/bztrd/bztrd.bmp share/bztrd/end.bmp
    share/bztrd/qvr.bmp share/bztrd/test.bzm share/doc/bztrd/README.md share/doc/bztrd/not-bugs.md
    share/man/man6/bztrd.6) size
  [ "$1" = 1 ] && files+=(libexec/bztrd/bztrd-window)
  if [ "$2" = 1 ]; then
    for size in 48 64 128 256; do files+=("share/icons/hicolor/${size}x${size}/apps/bztrd.png"); done
  fi
  printf '%s\n' "${files[@]}" | LC_ALL=C sort
}
