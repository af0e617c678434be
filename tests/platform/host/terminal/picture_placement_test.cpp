// SPDX-License-Identifier: MIT
// Where a picture's image goes in a terminal: the game's cells, the last row a sixel image
// never reaches, the bounds of an image, the cursor's cell.
#include <gtest/gtest.h>

#include "platform/host/terminal/kitty_image.h"
#include "platform/host/terminal/picture_placement.h"
#include "platform/host/terminal/sixel_image.h"
#include "platform/host/terminal/terminal_query.h"
#include "support/memory_limit.h"

namespace {

// Checks placePicture against a table of worked placements, then against rules that must hold over
// a wide sweep of terminals. forEveryTerminal computes each placement of the sweep and hands it to
// a visitor. One test measures the placements there, while largestImageUnderMemoryLimit picks the
// biggest one, then composes and encodes it under a memory limit. The last test goes to
// composePicture directly, with sizes past the bounds and one that is just allowed.
struct Case {
  const char* name;
  bool sixel;
  // In character cells; {0, 0} stands for a size that is not known.
  TermSize terminal;
  CellSize cell;
  DisplayMode mode;
  int cursorRow;  // the display's, from 1
  int cursorCol;
  // Row, column and cursor count terminal cells from 0; the sizes and the picture's rectangle are
  // in pixels, the rectangle measured from the image's top left corner.
  PicturePlacement want;
};

// Two rows worked through. In 100 x 40 cells the 80 x 30 game starts at row (40 - 30) / 2 = 5 and
// column (100 - 80) / 2 = 10, so the cursor at 30, 80 lands on 5 + 29 = 34 and 10 + 79 = 89. A
// sixel image in 30 rows of 8 x 16 has 29 x 16 = 464 pixels of height, so the picture shrinks to
// 618 x 464 and starts at x = (640 - 618) / 2 = 11. In mode 13h a text column is two terminal
// cells wide: column 40 becomes 39 x 2 = 78.
const Case kCases[] = {
    {"kitty, 80 x 30 of 8 x 16",
     false,
     {80, 30},
     {8, 16},
     DisplayMode::Vga12,
     1,
     1,
     {true, 0, 0, 640, 480, {0, 0, 640, 480}, 0, 0}},
    {"kitty, centred in 100 x 40 of 10 x 20",
     false,
     {100, 40},
     {10, 20},
     DisplayMode::Vga12,
     30,
     80,
     {true, 5, 10, 800, 600, {80, 60, 640, 480}, 34, 89}},
    {"sixel, a row to spare",
     true,
     {80, 31},
     {10, 20},
     DisplayMode::Vga12,
     2,
     3,
     {true, 0, 0, 800, 600, {80, 60, 640, 480}, 1, 2}},
    {"sixel, 30 rows: a row short, the picture centred as before",
     true,
     {80, 30},
     {10, 20},
     DisplayMode::Vga12,
     1,
     1,
     {true, 0, 0, 800, 580, {80, 60, 640, 480}, 0, 0}},
    {"sixel, 30 rows of 8 x 16: the picture in the rows above the last",
     true,
     {80, 30},
     {8, 16},
     DisplayMode::Vga12,
     30,
     1,
     {true, 0, 0, 640, 464, {11, 0, 618, 464}, 29, 0}},
    {"sixel, 30 rows, mode 13h",
     true,
     {80, 30},
     {10, 20},
     DisplayMode::Vga13,
     25,
     40,
     {true, 0, 0, 800, 580, {80, 100, 640, 400}, 24, 78}},
    {"sixel, 25 rows, mode 13h: a row short",
     true,
     {80, 25},
     {10, 20},
     DisplayMode::Vga13,
     1,
     1,
     {true, 0, 0, 800, 480, {80, 50, 640, 400}, 0, 0}},
    {"sixel, a terminal of unknown size",
     true,
     {0, 0},
     {10, 20},
     DisplayMode::Vga12,
     1,
     1,
     {false, 0, 0, 0, 0, {}, 0, 0}},
    {"kitty, a terminal of unknown size",
     false,
     {0, 0},
     {8, 16},
     DisplayMode::Vga12,
     1,
     1,
     {true, 0, 0, 640, 480, {0, 0, 640, 480}, 0, 0}},
    {"the text screen",
     false,
     {80, 25},
     {8, 16},
     DisplayMode::Text,
     1,
     1,
     {false, 0, 0, 0, 0, {}, 0, 0}},
    {"no cell size",
     false,
     {80, 30},
     {0, 0},
     DisplayMode::Vga12,
     1,
     1,
     {false, 0, 0, 0, 0, {}, 0, 0}},
    // The largest cells make 5120 x 3840 pixels of the game's cells, past the bound: the
    // picture's own pixels, to whole cells, at the largest whole multiple within it.
    {"kitty, cells of 64 x 128",
     false,
     {200, 60},
     {64, 128},
     DisplayMode::Vga12,
     1,
     1,
     {true, 24, 85, 1920, 1536, {0, 48, 1920, 1440}, 15, 60}},
    {"sixel, cells of 64 x 128",
     true,
     {200, 60},
     {64, 128},
     DisplayMode::Vga12,
     1,
     1,
     {true, 24, 85, 1920, 1536, {0, 48, 1920, 1440}, 15, 60}},
};

TEST(PicturePlacement, TheImageCoversTheGameCellsWithinTheBounds) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PicturePlacement got =
        placePicture(c.sixel, c.terminal, c.cell, c.mode, c.cursorRow, c.cursorCol);
    // The fields are compared one by one, so that a failure names the value that differs.
    EXPECT_EQ(got.fits, c.want.fits);
    EXPECT_EQ(got.row, c.want.row);
    EXPECT_EQ(got.col, c.want.col);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
    EXPECT_EQ(got.picture.x, c.want.picture.x);
    EXPECT_EQ(got.picture.y, c.want.picture.y);
    EXPECT_EQ(got.picture.width, c.want.picture.width);
    EXPECT_EQ(got.picture.height, c.want.picture.height);
    EXPECT_EQ(got.cursorRow, c.want.cursorRow);
    EXPECT_EQ(got.cursorCol, c.want.cursorCol);
  }
}

// The placements of every kind of terminal: its form of image, rows, cells and the mode shown.
template <class F>
void forEveryTerminal(F visit) {
  // 2 x 6 x 4 x 4 x 3 = 576 placements. The rows 29, 30 and 31 lie around the 30 that mode 12h
  // needs, where a sixel image has to give up a row.
  for (const bool sixel : {false, true})
    for (const int rows : {0, 29, 30, 31, 100, kMaxTerminalRows})
      for (const int cellWidth : {4, 9, 33, 64})
        for (const int cellHeight : {8, 17, 77, 128})
          for (const DisplayMode mode :
               {DisplayMode::Vga11, DisplayMode::Vga12, DisplayMode::Vga13}) {
            const TermSize terminal{kMaxTerminalCols, rows};
            const CellSize cell{cellWidth, cellHeight};
            // The cursor's place is arbitrary here, as neither visitor reads it.
            visit(sixel, terminal, cell, mode, placePicture(sixel, terminal, cell, mode, 99, 99));
          }
}

// Whatever the terminal: every image within the bounds, whole cells, the picture inside it,
// a sixel image above the terminal's last row.
TEST(PicturePlacement, NoTerminalMakesAnImagePastTheBounds) {
  forEveryTerminal(
      [](bool sixel, TermSize terminal, CellSize cell, DisplayMode, const PicturePlacement& p) {
        // A placement that does not fit has no image to measure.
        if (!p.fits) return;
        SCOPED_TRACE(testing::Message() << sixel << " " << terminal.rows << " rows of "
                                        << cell.width << " x " << cell.height);
        EXPECT_LE(p.width, kMaxImageSide);
        EXPECT_LE(p.height, kMaxImageSide);
        // Widening one factor first makes the product 64 bits wide, so it cannot overflow an int
        // before it is compared.
        EXPECT_LE(std::int64_t{p.width} * p.height, kMaxImagePixels);
        EXPECT_EQ(p.width % cell.width, 0);
        EXPECT_EQ(p.height % cell.height, 0);
        EXPECT_GE(p.picture.x, 0);
        EXPECT_GE(p.picture.y, 0);
        EXPECT_LE(p.picture.x + p.picture.width, p.width);
        EXPECT_LE(p.picture.y + p.picture.height, p.height);
        if (sixel) {
          // Rows count from 0, so row plus the height in cells is the first row below the image,
          // and that may be the terminal's last row at most. With 30 rows of 20 pixels, 0 + 580 /
          // 20 = 29 just passes. The division is exact because the height is whole cells.
          EXPECT_LE(p.row + p.height / cell.height, terminal.rows - 1);
        }
      });
}

// The largest image there may be, of a picture of noise in 256 colours (which packs worst), made
// and encoded in a child whose address space may grow by only 64 MB: 0 when it fits.
int largestImageUnderMemoryLimit(bool sixel) {
  Display display;
  display.setMode(DisplayMode::Vga13);
  // A fixed seed gives the same noise on every run. The unsigned arithmetic below wraps at 32
  // bits, which is well defined.
  std::uint32_t seed = 1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top byte is taken because the low bits of such a generator repeat after short periods;
      // it spans all 256 colours.
      display.plotPixel(x, y, static_cast<std::uint8_t>(seed >> 24));
    }
  PicturePlacement at;
  forEveryTerminal(
      [&](bool sixelToo, TermSize, CellSize, DisplayMode mode, const PicturePlacement& p) {
        // Only mode 13h counts, since the display is in that mode and the picture's rectangle has
        // to belong to it.
        if (sixelToo == sixel && mode == DisplayMode::Vga13 &&
            std::int64_t{p.width} * p.height > std::int64_t{at.width} * at.height)
          at = p;
      });
  // The noise and the search are finished before the child starts, so only composing and encoding
  // draw on the 64 MB.
  return underMemoryLimit(64u << 20, [&] {
    PictureImage image;
    composePicture(display, at.width, at.height, at.picture, image);
    std::string out;
    if (sixel)
      appendSixel(image, out);
    else
      appendKittyImage(image, out);
    // A refused image has width 0 and takes hardly any memory, so the width and the output are
    // checked too; otherwise a refusal would count as fitting.
    return image.width == at.width && !out.empty() ? 0 : 1;
  });
}

TEST(PicturePlacement, TheLargestImageTakesLessThan64Megabytes) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than the limit";
  EXPECT_EQ(largestImageUnderMemoryLimit(false), 0) << "kitty";
  EXPECT_EQ(largestImageUnderMemoryLimit(true), 0) << "sixel";
}

TEST(PicturePlacement, AnImagePastTheBoundsIsRefusedBeforeAnythingIsAllocated) {
  Display display;
  display.setMode(DisplayMode::Vga12);
  struct Size {
    int width;
    int height;
  };
  // The sizes break different rules: a side one too long with hardly any pixels, sides at their
  // limit with too many pixels together, and negative sides. 80000 x 30000 is 2,400,000,000
  // pixels, more than a 32-bit int holds. 2049 x 2048 is just one column more than the size
  // accepted below.
  for (const Size size :
       {Size{80000, 30000}, Size{kMaxImageSide + 1, 1}, Size{1, kMaxImageSide + 1},
        Size{kMaxImageSide, kMaxImageSide}, Size{2049, 2048}, Size{-1, 480}, Size{640, -1}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    PictureImage image;
    composePicture(display, size.width, size.height, {0, 0, 640, 480}, image);
    // A refusal shows as an image of no size and no pixels; composePicture's result is not
    // otherwise reported here.
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
  // The bound itself is an image.
  PictureImage largest;
  // 2048 x 2048 = 4,194,304 pixels must still be accepted, with one element in pixels for each.
  composePicture(display, 2048, 2048, {0, 0, 640, 480}, largest);
  EXPECT_EQ(largest.pixels.size(), std::size_t{2048} * 2048);
}

}  // namespace
