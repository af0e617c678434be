// SPDX-License-Identifier: MIT
// The graphics display operations the picture viewer draws with: mode, palette and pixels.
#pragma once

#include <cstdint>

// The VGA modes by their BIOS numbers.
inline constexpr int kMode11h = 0x11;  // 640x480, 2 colours
inline constexpr int kMode12h = 0x12;  // 640x480, 16 colours
inline constexpr int kMode13h = 0x13;  // 320x200, 256 colours

// Switches the display to mode 11h, 12h or 13h. The mode already in effect changes nothing;
// another mode clears the screen, loads its default palette, homes the cursor and sets its
// entry text colour. Any other number ends the run with "Illegal function call".
void setGraphicsMode(int mode);

// Sets one palette entry from a colour number blue * 65536 + green * 256 + red, each component
// 0 to 63. An index outside the mode's colours or a component above 63 ends the run with
// "Illegal function call".
void setPaletteEntry(int index, std::int32_t colour);

// Sets the pixel at column x, row y (0 at the top left) to a palette index; a point off the
// screen is ignored.
void plotPixel(int x, int y, int colour);
