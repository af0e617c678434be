// SPDX-License-Identifier: MIT
// What the screen must show while a picture waits for its key, worked out pixel by pixel from
// the file's bytes by where each visible pixel is stored, independently of the viewer's reading.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/display.h"

struct ExpectedPicture {
  bool stops = false;  // a header size other than 40 and 12: the run stops
  bool drawn = false;  // 1, 4, 8 or 24 bits per pixel
  DisplayMode mode = DisplayMode::Text;
  Palette palette{};
  std::vector<std::uint8_t> pixels;  // the framebuffer, row by row
  std::vector<bool> plotted;         // which pixels the picture covers
  std::vector<bool> changed;         // which of them it gave another colour than they had
  std::string firstRow;              // the compression name written on row 1
};

// The picture shown from a cleared screen in mode `from`, whose palette is `paletteBefore` and
// whose text colour is the mode's entry colour. When the picture is drawn in `from` itself, it
// is drawn over the compression name's glyphs.
ExpectedPicture expectedPicture(const std::string& file, DisplayMode from,
                                const Palette& paletteBefore);

// The palette in force after the picture's call returns in mode 12h: the picture's own when it
// was shown in mode 12h (4 bits per pixel), the default one otherwise.
Palette paletteAfter(const ExpectedPicture& shown);

// Compares the display with the expectation; empty when they agree, else what differs.
std::string differences(const ExpectedPicture& expected, const Display& display);
