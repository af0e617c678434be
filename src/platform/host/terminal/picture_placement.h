// SPDX-License-Identifier: MIT
// Where a screen that shows a picture goes in a terminal with graphics, as one image.
#pragma once

#include <cstdint>

#include "platform/host/terminal/picture_image.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/pc/display.h"
#include "platform/shared/vga_frame.h"

// A terminal cell's size in pixels.
struct CellSize {
  int width = 0;
  int height = 0;
};

struct PicturePlacement {
  bool fits = false;  // false: the terminal shows the screen in half blocks
  int row = 0;        // the terminal cell at the image's top left corner, from 0
  int col = 0;
  int width = 0;  // the image in pixels, whole cells
  int height = 0;
  Region picture;     // where the screen's pixels go in the image; colour 0 around them
  int cursorRow = 0;  // the terminal cell of the display's cursor, from 0
  int cursorCol = 0;
  bool operator==(const PicturePlacement&) const = default;
};

// The image of a picture screen of the mode in a terminal of the given size and cells (a size of
// 0 x 0 is unknown): it covers the game's cells, 80 x 30 (80 x 25 for mode 13h in fewer rows),
// in the middle of the terminal, with the screen scaled by whole multiples and centred in them
// (composePicture). A sixel image never reaches into the terminal's last row (a terminal leaves
// out the sixels that begin there, or scrolls to make room): where the game's cells reach it,
// the image stops a row short, and a picture that would reach it is placed in the rows above;
// in a terminal of unknown size sixels do not fit, and the text screen never does. Where the game's
// cells hold more pixels than an image may (kMaxImagePixels), the image is the picture's own pixels
// to whole cells, at the largest scale within them, still centred. The cursor (row and column from
// 1, clamped to the mode's text grid) goes to its cell of the game's cells.
PicturePlacement placePicture(bool sixel, TermSize terminal, CellSize cell, DisplayMode mode,
                              int cursorRow, int cursorCol);
