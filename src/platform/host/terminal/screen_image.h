// SPDX-License-Identifier: MIT
// What the terminal should show for the display: one glyph and two colours per terminal cell.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/terminal/colour_choice.h"
#include "platform/pc/display.h"

// The glyph of a cell of pixels: its upper half in the foreground, its lower in the background.
inline constexpr char32_t kUpperHalfBlock = U'\u2580';

// The terminal's own default colour (used by the notice), told apart from every real colour.
inline constexpr std::uint32_t kDefaultColour = 0xFF000000;

// One terminal cell; the colours are as the terminal is told them (terminalColour), so two cells
// are equal exactly when the terminal shows them alike.
struct TermCell {
  char32_t glyph = U' ';
  std::uint32_t foreground = kDefaultColour;
  std::uint32_t background = kDefaultColour;
  bool blink = false;
  bool operator==(const TermCell&) const = default;
};

// The cells from the top left corner of the terminal, row by row, and the cursor.
struct TermScreen {
  int cols = 0;
  int rows = 0;
  std::vector<TermCell> cells;
  bool cursorShown = false;
  int cursorRow = 0;  // 0-based
  int cursorCol = 0;
  TermCell& at(int row, int col) { return cells[static_cast<std::size_t>(row * cols + col)]; }
  const TermCell& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row * cols + col)];
  }
};

struct TermSize {
  int cols = 0;
  int rows = 0;
};

// The terminal cells a mode needs: 80 x 25 for the text screen and mode 13h (whose 320 x 200
// pixels fill 80 x 25 cells), 80 x 30 for modes 11h and 12h.
TermSize neededSize(DisplayMode mode);

// Whether a terminal of this size is too small for the mode, so that it shows the notice asking
// to enlarge it. A terminal of unknown size (0 x 0) is taken to be large enough.
bool tooSmallFor(DisplayMode mode, TermSize terminal);

// Fills out with what a terminal of the given size shows for the display: the mode's screen in
// the middle of the terminal, the cells around it blank in colour 0. Text cells show their code
// page 437 glyph (16 to 31 blink on the text screen) in the nearest colour the terminal has;
// pixel cells show the upper half block with the colours of their upper and lower halves (8x8
// pixels each in 11h and 12h, 4x4 in 13h, where each text cell covers two terminal cells),
// dithered in 16 and 256 colours (PictureColours). A terminal smaller than the mode needs gets
// a notice asking to enlarge it instead. On the Linux console no background is bright
// (keepNormalBackgrounds).
void composeScreen(const Display& display, ColourDepth depth, TermSize terminal, TermScreen& out);
