#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layering check itself: a tidy tree passes, and each kind of wrong include, planted in a
# small tree of one file per layer, makes it fail. Usage: layering_check_test.sh <check script>
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# One header per layer and host, each including only what it may.
plant() {
  rm -rf "$tree/src"
  mkdir -p "$tree"/src/{console,picture,record,explore,encounter,shell,platform/{pc,files,session,shared},platform/host/web,platform/host/window}
  for f in console/console.h picture/show_picture.h record/game_state.h explore/walk_loop.h \
           encounter/encounter.h shell/shell.h platform/pc/machine.h platform/files/files.h \
           platform/session/session.h platform/shared/vga_frame.h platform/host/web/web_host.h \
           platform/host/window/key_map.h; do
    echo '#pragma once' > "$tree/src/$f"
  done
  printf '#include <string>\n#include "platform/pc/machine.h"\n' > "$tree/src/console/output.cpp"
  printf '#include "console/console.h"\n#include "picture/show_picture.h"\n#include "record/game_state.h"\n' \
    > "$tree/src/encounter/fight.cpp"
  printf '#include "encounter/encounter.h"\n#include "record/game_state.h"\n' > "$tree/src/explore/walk_loop.cpp"
  printf '#include <sys/time.h>\n#include "platform/pc/machine.h"\n' > "$tree/src/platform/pc/machine.cpp"
  printf '#include "platform/pc/machine.h"\n' > "$tree/src/platform/files/files.cpp"
  printf '#include "platform/files/files.h"\n#include "platform/pc/machine.h"\n' > "$tree/src/platform/session/session.cpp"
  printf '#include "platform/pc/machine.h"\n' > "$tree/src/platform/shared/vga_frame.cpp"
  printf '#include <emscripten.h>\n#include "platform/host/web/web_host.h"\n#include "web_host.h"\n' \
    > "$tree/src/platform/host/web/web_host.cpp"
  printf '#include "platform/host/web/web_host.h"\n#include "shell/shell.h"\n' > "$tree/src/shell/web_main.cpp"
}

failures=0
plant
if ! bash "$check" "$tree" >/dev/null; then
  echo "FAIL: the tidy tree is refused"
  bash "$check" "$tree"
  failures=1
fi

# file | include line: each one alone must be refused.
while IFS='|' read -r file include; do
  plant
  echo "$include" >> "$tree/src/$file"
  if bash "$check" "$tree" >/dev/null; then
    echo "FAIL: not refused: $include in $file"
    failures=1
  fi
done <<'CASES'
platform/host/web/web_host.cpp|#include "shell/shell.h"
platform/host/web/web_host.cpp|#include "console/console.h"
platform/host/web/web_host.cpp|#include "platform/host/window/key_map.h"
console/output.cpp|#include "platform/host/web/web_host.h"
console/output.cpp|#include <SDL.h>
console/output.cpp|#include <emscripten.h>
console/output.cpp|#include <unistd.h>
console/output.cpp|#include <sys/time.h>
console/output.cpp|#include "picture/show_picture.h"
picture/show_picture.h|#include "record/game_state.h"
encounter/fight.cpp|#include "shell/shell.h"
encounter/fight.cpp|#include "explore/walk_loop.h"
record/game_state.h|#include "explore/walk_loop.h"
record/game_state.h|#include "encounter/encounter.h"
record/game_state.h|#  include "../shell/shell.h"
record/game_state.h|#include "shell.h"
platform/pc/machine.cpp|#include "console/console.h"
platform/pc/machine.cpp|#include "platform/host/web/web_host.h"
platform/pc/machine.cpp|#include <SDL.h>
platform/pc/machine.cpp|#include <emscripten/emscripten.h>
platform/pc/machine.cpp|#include "platform/files/files.h"
platform/pc/machine.cpp|#include "platform/session/session.h"
platform/pc/machine.cpp|#include "platform/shared/vga_frame.h"
platform/files/files.cpp|#include "platform/session/session.h"
platform/files/files.cpp|#include "platform/shared/vga_frame.h"
platform/session/session.cpp|#include "platform/shared/vga_frame.h"
platform/shared/vga_frame.cpp|#include "platform/files/files.h"
platform/shared/vga_frame.cpp|#include "platform/session/session.h"
platform/loose.cpp|#include "platform/pc/machine.h"
CASES

[ "$failures" = 0 ] && echo "layering check: refuses every planted wrong include"
exit "$failures"
