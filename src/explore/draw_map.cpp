// SPDX-License-Identifier: MIT
// The map drawn row by row from mapRows().
#include "explore/draw_map.h"

#include "console/console.h"
#include "record/run.h"

void drawMap() {
  clearScreen();
  for (int i = 1; i <= MapRows::kCount; ++i) writeLine(mapRows().row(i));
}
