// SPDX-License-Identifier: MIT
// A screen that shows a picture as one image for a terminal with graphics: the mode's pixels
// scaled into the pixels of the game's cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/dac_colour.h"
#include "platform/pc/display.h"
#include "platform/shared/vga_frame.h"

// Whether the display shows a picture: a graphics mode with a cell whose pixels are more than a
// character. A screen of text alone stays characters in every terminal.
bool showsPicture(const Display& display);

// The largest image of a picture: each side, and in all. With its encoding for the terminal
// (RGB, packed and in base64 for the kitty protocol; sixels) one picture then takes less than
// 64 MB, whatever the terminal says of itself.
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 22;

// An image of palette indices, row by row from the top, and the palette's colours.
struct PictureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<Rgb8, 256> colours{};
  int colourCount = 0;  // the entries the mode may use: 2, 16 or 256
  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// Fills out with an image of width x height pixels that shows the display's screen (its
// framebuffer, text included, through its palette) in the area given of it (the game's cells):
// scaled by whole multiples and centred in the area as a VGA monitor shows it (placeFrame),
// everything around in colour 0. An image past the bounds above is refused: out is left empty,
// 0 x 0. An area too small for even one pixel per pixel gets the 4:3
// picture that fits, each pixel taken from the nearest of the screen's.
void composePicture(const Display& display, int width, int height, const Region& area,
                    PictureImage& out);
