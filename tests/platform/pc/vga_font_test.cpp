// SPDX-License-Identifier: MIT
// The emulated PC's character set: every character its own glyph, in the VGA's shapes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/pc/vga_font.h"

TEST(VgaGlyphs, EveryCharacterHasItsOwnGlyphInBothSizes) {
  for (const int height : {16, 8}) {
    std::set<std::string> seen;
    for (int ch = 0; ch < 256; ++ch) {
      const auto* rows = glyphRows(static_cast<std::uint8_t>(ch), height);
      const std::string glyph(rows, rows + height);
      const bool blank = glyph == std::string(static_cast<std::size_t>(height), '\0');
      // Only the blanks 0, 32 and 255 are empty; no two other characters look the same.
      EXPECT_EQ(blank, ch == 0 || ch == 32 || ch == 255)
          << "character " << ch << ", height " << height;
      if (!blank) {
        EXPECT_TRUE(seen.insert(glyph).second)
            << "character " << ch << " repeats a glyph, height " << height;
      }
    }
  }
}

TEST(VgaGlyphs, ShapesOfTheCharacterGenerator) {
  const std::vector<std::uint8_t> letterA{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                                          0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(kGlyphs8x16[int{'A'}], kGlyphs8x16[int{'A'}] + 16), letterA);
  // The full block fills its cell; the double-line corner has two strokes down its lower half.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(kGlyphs8x16[219][row], 0xFF);
  EXPECT_EQ(kGlyphs8x16[201][15], 0x36);
  EXPECT_EQ(kGlyphs8x16[186][0], 0x36);
  EXPECT_EQ(kGlyphs8x16[179][0], 0x18);
  // The Greek letter pi stands on two legs in both sizes (the 8-row fonts put a sign there).
  for (const int height : {16, 8}) {
    const std::uint8_t* rows = glyphRows(227, height);
    int lowest = height - 1;
    while (lowest > 0 && rows[lowest] == 0) --lowest;
    int runs = 0;
    for (int x = 0; x < 8; ++x)
      if ((rows[lowest] & (0x80 >> x)) && (x == 0 || !(rows[lowest] & (0x80 >> (x - 1))))) ++runs;
    EXPECT_EQ(runs, 2) << "height " << height;
  }
}
