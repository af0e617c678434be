// SPDX-License-Identifier: MIT
// Asking the terminal at start-up what it can show: the kitty graphics protocol, sixel images,
// and the size of its cells in pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal/key_input.h"
#include "platform/host/terminal/screen_image.h"

// What the terminal told of itself.
struct TerminalGraphics {
  bool kitty = false;  // it answered the kitty graphics protocol's query
  bool sixel = false;  // its primary device attributes hold 4 (sixel graphics)
  int cellWidth = 0;   // a cell's size in pixels; 0 when the terminal did not say, or said one
                       // no real terminal has (plausibleCell)
  int cellHeight = 0;
  bool answered = false;  // the device attributes came, so every answer asked for is in
};

// Whether a cell of this size in pixels is one a real terminal has: 4 to 64 wide, 8 to 128 high.
// Any other size is taken for no answer.
bool plausibleCell(int width, int height);

// The bytes that ask: the kitty protocol's query of a 1x1 image (unless kitty is false), the
// cell size (CSI 16 t), then the primary device attributes, which every terminal answers last.
std::string graphicsQuery(bool kitty);

// Learns from one whole sequence the terminal sent when it is an answer to the query (the kitty
// reply, the cell size, the device attributes; CSI as ESC [ or 8-bit). Returns false for anything
// else.
bool takeAnswer(std::string_view sequence, TerminalGraphics& learned);

// Writes the query to outFd and reads the answers from inFd (a terminal in raw mode) through
// input, which awaits answers from then on, until the device attributes come or timeoutMs pass.
// Returns what was learned; the keys typed meanwhile go to typed.
TerminalGraphics askTerminal(int inFd, int outFd, bool kitty, int timeoutMs, KeyInput& input,
                             Keyboard& typed);

// Learns from each whole sequence that gave no key what an answer among them tells.
void takeAnswers(const std::vector<std::string>& sequences, TerminalGraphics& learned);

// The terminal's size in cells (TIOCGWINSZ on fd); 0 x 0, as from a terminal that does not
// say, when it says more than any real terminal has (kMaxTerminalCols x kMaxTerminalRows).
inline constexpr int kMaxTerminalCols = 1000;
inline constexpr int kMaxTerminalRows = 500;
TermSize terminalSize(int fd);

// The cell size from the pixel size of the terminal's text area (TIOCGWINSZ) when it gives a
// plausible one, else what the terminal answered.
void cellSizeFromWindow(int outFd, TerminalGraphics& graphics);
