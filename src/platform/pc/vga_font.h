// SPDX-License-Identifier: MIT
// The emulated PC's character set: the glyphs of the 256 characters of code page 437, as a VGA's
// character generator holds them.
#pragma once

#include <cstdint>

// One byte per row, top row first; bit 7 is the leftmost of the 8 pixels. Kept in the repository
// as vga_glyphs.cpp, made from the VGA console fonts by tools/font_table.cpp.
extern const std::uint8_t kGlyphs8x16[256][16];
extern const std::uint8_t kGlyphs8x8[256][8];

// The rows of a character's glyph in cells of the given height (16, or 8 in mode 13h).
inline const std::uint8_t* glyphRows(std::uint8_t ch, int height) {
  return height == 8 ? kGlyphs8x8[ch] : kGlyphs8x16[ch];
}
