// SPDX-License-Identifier: MIT
// The cell renderer: the bytes that change what the terminal shows into the next screen.
#pragma once

#include <string>

#include "platform/host/terminal/colour_choice.h"
#include "platform/host/terminal/screen_image.h"

// Wraps the frame that begins at from in out in synchronized-output codes when it is larger than
// ScreenWriter::kUnwrappedFrameBytes, so that the terminal shows it whole.
void wrapFrame(std::string& out, std::size_t from);

// Keeps what the terminal shows (the front buffer) and sends only the cells and colours that
// change, as one frame. A frame larger than kUnwrappedFrameBytes is wrapped in synchronized-output
// codes, so that the terminal shows it whole.
class ScreenWriter {
 public:
  // A frame of at most this many bytes goes in one write that a terminal takes in with one read
  // (they read 4 KB or more at a time), so it is drawn whole without the 16 bytes of the
  // wrapper: an echoed character is then 1 byte, a step of the walk about 10.
  static constexpr std::size_t kUnwrappedFrameBytes = 512;

  explicit ScreenWriter(ColourDepth depth) : depth_(depth) {}

  // Appends to out the bytes that make the terminal show next, and remembers next as shown.
  // Nothing is appended when nothing changes. A screen of another size than the last one is
  // drawn whole on a cleared terminal.
  void update(const TermScreen& next, std::string& out);

  // Forgets what the terminal shows (after a resize, or when it was handed back and taken
  // again): the next update clears the terminal and draws every cell.
  void invalidate();

 private:
  void moveTo(int row, int col, std::string& out);
  void setPen(const TermCell& cell, std::string& out);

  ColourDepth depth_;
  TermScreen front_;
  bool valid_ = false;
  // What the terminal's pen and cursor are known to be; unknown after invalidate.
  bool penKnown_ = false;
  TermCell pen_{};
  int cursorRow_ = -1;
  int cursorCol_ = -1;
  int cursorVisible_ = 0;  // 0 hidden (as the set-up leaves it), 1 shown, -1 not known
};
