# SPDX-License-Identifier: MIT
# The files an installation holds, relative to its prefix, one a line in sorted order:
#   installed_files LAYOUT PART HAVE_WINDOW HAVE_ICONS
# LAYOUT is plain (bin/, share/bztrd/) or games (games/, share/games/bztrd/, the lintian
# overrides of a package); PART is game, window (the two packages) or all.
installed_files() {
  local layout=$1 part=$2 window=$3 icons=$4 game=() desktop=() size
  if [ "$layout" = games ]; then
    game=(games/bztrd share/games/bztrd/{bztrd.bmp,end.bmp,qvr.bmp,test.bzm})
  else
    game=(bin/bztrd share/bztrd/{bztrd.bmp,end.bmp,qvr.bmp,test.bzm})
  fi
  game+=(share/doc/bztrd/{README.md,not-bugs.md,changelog.gz,copyright} share/man/man6/bztrd.6.gz)
  desktop=(share/applications/bztrd.desktop share/metainfo/org.example.bztrd.metainfo.xml
    share/icons/hicolor/scalable/apps/bztrd.svg)
  if [ "$icons" = 1 ]; then
    for size in 16 32 48 64 128 256; do desktop+=("share/icons/hicolor/${size}x${size}/apps/bztrd.png"); done
  fi
  local files=()
  if [ "$window" = 1 ]; then
    desktop+=(libexec/bztrd/bztrd-window share/doc/bztrd-window/{changelog.gz,copyright})
    [ "$layout" = games ] && desktop+=(share/lintian/overrides/bztrd-window)
    [ "$part" = window ] || files+=("${game[@]}")
    [ "$part" = game ] || files+=("${desktop[@]}")
  else
    [ "$part" = window ] || files+=("${game[@]}" "${desktop[@]}")
  fi
  printf '%s\n' "${files[@]}" | LC_ALL=C sort
}
