// SPDX-License-Identifier: MIT
// The text screen as a screen reader hears it: each line the game writes, once, in order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/display.h"

// Follows the display's text from one look to the next. A line is known by its place in what
// the screen has written since its last wipe (a row that scrolls up is the same line), so that
// a line is said once however often it is looked at, and a fight's turn, which clears the
// screen, is said again whole.
class ScreenTranscript {
 public:
  // The lines written or changed since the last call, top to bottom, without the blanks around
  // them; a line that has only grown (a prompt, then what is typed after it) gives what it
  // gained. Blank lines and the cells of a picture are left out.
  std::vector<std::string> newLines(const Display& display);

 private:
  std::uint64_t wipes_ = ~std::uint64_t{0};
  std::map<std::uint64_t, std::string> said_;  // the text said of each line, by its place
};

// The lines of the screen as a reader shows them: each row that holds text, top to bottom.
std::vector<std::string> shownLines(const Display& display);
