// SPDX-License-Identifier: MIT
// Asking the terminal at start-up what it can show: the kitty graphics protocol, sixel images,
// and the size of its cells in pixels.
#pragma once

#include <string>

// What the terminal told of itself.
struct TerminalGraphics {
  bool kitty = false;  // it answered the kitty graphics protocol's query
  bool sixel = false;  // its primary device attributes hold 4 (sixel graphics)
  int cellWidth = 0;   // a cell's size in pixels; 0 when the terminal did not say
  int cellHeight = 0;
  bool answered = false;  // the device attributes came, so every answer asked for is in
};

// The bytes that ask: the kitty protocol's query of a 1x1 image (unless kitty is false), the
// cell size (CSI 16 t), then the primary device attributes, which every terminal answers last.
std::string graphicsQuery(bool kitty);

// Learns from one whole sequence the terminal sent when it is an answer to the query (the kitty
// reply, the cell size, the device attributes). Returns false for anything else.
bool takeAnswer(std::string_view sequence, TerminalGraphics& learned);

// Takes the terminal's answers out of the bytes read so far (pending) into learned; the other
// bytes, typed meanwhile, are appended to typeAhead in their order. With complete false an
// answer broken off at the end stays in pending to wait for its end; with complete true what is
// left goes to typeAhead. A pure function of its arguments.
void takeAnswers(std::string& pending, bool complete, TerminalGraphics& learned,
                 std::string& typeAhead);

// Writes the query to outFd and reads the answers from inFd (a terminal in raw mode) until the
// device attributes come or timeoutMs pass. Returns what was learned; the bytes that were no
// answer go to typeAhead.
TerminalGraphics askTerminal(int inFd, int outFd, bool kitty, int timeoutMs,
                             std::string& typeAhead);

// The cell size from the pixel size of the terminal's text area (TIOCGWINSZ) when it gives one,
// else what the terminal answered.
void cellSizeFromWindow(int outFd, TerminalGraphics& graphics);
