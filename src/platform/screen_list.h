// SPDX-License-Identifier: MIT
// The screens of a run as a player sees them, one at each key and one at the end, in a text
// form that a replay is checked against.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

inline constexpr std::string_view kScreenListFormat = "bztrd-screens";
inline constexpr int kScreenListVersion = 1;

// One screen: the mode, the cursor, the colours (text cells and, as digests, the palette and
// the pixels of picture cells) and the text, each row as it reads.
struct ScreenShot {
  std::string moment;  // "key N at poll P", or "end" for the screen the run ended on
  std::string mode;    // "text", "11h", "12h", "13h"
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorShown = false;
  std::string palette;  // digest of the 256 palette entries
  std::string pixels;   // digest of the pixels of the cells that show the framebuffer; "none"
  std::vector<std::string> text;  // each row in UTF-8, trailing blanks removed
  std::vector<std::string>
      colours;  // each row's cell colours as runs "COLOUR*COUNT", "." for pixels
  bool operator==(const ScreenShot&) const = default;
};

// The display as it is now.
ScreenShot screenShot(const Display& display, std::string moment);

// The first line of a screen list, and the text of one screen (lines ending in line feeds).
// An entry holds the mode, the cursor and the digests, and only the rows of text and colours
// that differ from the previous screen of the list (from an empty screen for the first, and
// after a change of mode), so a list of a long walk stays small.
std::string screenListHeader();
std::string screenListEntry(const ScreenShot& shot, const ScreenShot* previous);

// Reads a whole screen list; on a fault, empty, with `error` saying what is wrong and where.
std::optional<std::vector<ScreenShot>> readScreenList(std::string_view text, std::string& error);

// What differs first between the expected and the actual screen, e.g. "row 5 reads "..." where
// "..." was expected"; empty when they are the same.
std::string firstDifference(const ScreenShot& expected, const ScreenShot& actual);
