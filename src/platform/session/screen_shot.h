// SPDX-License-Identifier: MIT
// One screen as a player sees it: the one snapshot of the display that screen lists are made
// of and that the scripted host records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/display.h"

// The mode, the cursor, the colours (text cells and, as digests, the palette and the pixels of
// picture cells) and the text, each row as it reads.
struct ScreenShot {
  std::string moment;  // "key N at poll P", or "end" for the screen the run ended on
  DisplayMode mode = DisplayMode::Text;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorShown = false;
  std::string palette;            // digest of the 256 palette entries
  std::string pixels;             // digest of the pixels of the cells that show the framebuffer;
                                  // "none"
  std::vector<std::string> rows;  // each row in UTF-8, trailing blanks removed
  // Each row's cell colours as runs "COLOUR*COUNT", "." for cells that show pixels.
  std::vector<std::string> colours;

  // The rows joined with line feeds, the empty rows at the bottom left out.
  std::string text() const;
  bool operator==(const ScreenShot&) const = default;
};

// The display as it is now, taken at the moment named.
ScreenShot screenShot(const Display& display, std::string moment = {});

// The name of a display mode in a screen list ("text", "11h", "12h", "13h"), and back.
const char* modeName(DisplayMode mode);
std::optional<DisplayMode> modeNamed(std::string_view name);

// The cursor as a screen list writes it: "ROW COLUMN shown|hidden".
std::string cursorText(const ScreenShot& shot);
