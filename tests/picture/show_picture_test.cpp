// SPDX-License-Identifier: MIT
// The picture viewer on tiny crafted files: headers, modes, palettes, pixels and what stays after.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../tools/bitmap_writer.h"
#include "console/console.h"
#include "picture/show_picture.h"
#include "picture_host.h"
#include "platform/pc/pc_error.h"
#include "platform/pc/screen_text.h"
#include "reference_picture.h"
#include "support/game_dir.h"
#include "support/start_machine.h"

namespace {

using bitmap::Fields;

// Takes ints so that values above 127 can be listed without a cast. Zero bytes are kept too, which
// a string built from a plain literal would end at.
std::string bytesOf(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// A palette of `entries` 4-byte entries in which entry n is blue n, green 2n, red 4n (bytes).
std::string rampPalette(int entries, int entryBytes = 4) {
  std::string s;
  for (int n = 0; n < entries; ++n) {
    // The mask lets green and red wrap round. Entry 255 gets blue 255, green 510 - 256 = 254 and
    // red 1020 - 768 = 252, and each of these becomes 63 in the DAC. Entry 8 gets 8, 16 and 32,
    // which the display holds as red 8, green 4, blue 2.
    s += bytesOf({n & 0xFF, (2 * n) & 0xFF, (4 * n) & 0xFF});
    // Entries after the 40-byte header have a fourth byte, here 0; those after the core header
    // have only three.
    if (entryBytes == 4) s.push_back(0);
  }
  return s;
}

// Ties the three parts of a test together: dir holds the picture file, host supplies the key and
// records the display at each poll, and the machine runs on that host. d() is the live display,
// which has moved on once showPicture returns; host.atKeys holds copies from the wait itself.
struct ShowPicture : ::testing::Test {
  GameDir dir;
  PictureHost host;
  void SetUp() override { startMachine(host); }
  Display& d() { return pc().display; }

  // Shows the file from a cleared screen in mode `from` and returns the display at the key wait.
  Display show(const std::string& file, DisplayMode from = DisplayMode::Text) {
    d().setMode(from);
    // Text that showPicture has to clear. If it stayed, the checks of row 1 would find it.
    writeText("left over");
    dir.write("pic.bmp", file);
    // The key is queued before the call, because showPicture does not return until it has one.
    host.type(" ");
    // One fixture shows many files in a row, so the displays recorded for the earlier ones are
    // dropped first.
    host.atKeys.clear();
    showPicture("pic.bmp");
    // One poll is expected: the wait takes its key at the first try, and nothing else in the call
    // asks for input.
    EXPECT_EQ(host.atKeys.size(), 1u);
    // EXPECT_EQ lets the test go on after a failure, so the empty case must not reach front().
    return host.atKeys.empty() ? d() : host.atKeys.front();
  }
};

// A point counted from the top left of the screen, with the palette index expected there and not a
// colour value.
struct Pixel {
  int x;
  int y;
  int colour;
};

// The colour is in DAC units of 0 to 63, in the order red, green, blue, while the file's bytes run
// blue, green, red.
struct PaletteEntry {
  int index;
  Rgb6 colour;
};

// One crafted file and what the wait must show. A field left out keeps its default, and some
// defaults are checked as well: an empty firstRow demands an empty row 1, and shownIn demands text
// mode. Empty pixels and palette lists check nothing by themselves, but each case is also compared
// with the reference picture.
struct Case {
  const char* name = "";
  std::string file{};
  DisplayMode shownIn = DisplayMode::Text;
  std::string firstRow{};       // the text on row 1 during the wait
  std::vector<Pixel> pixels{};  // pixels as the wait shows them
  std::vector<PaletteEntry> palette{};
  // A count of 0 is a real check that no cell lost its text, unlike -1.
  int pictureCells = -1;  // cells whose pixels the picture changed; -1: not checked
};

TEST_F(ShowPicture, DrawsEachKindOfPictureAsStored) {
  const std::string pal256 = rampPalette(256);
  // A 321-wide 8-bit picture stored with rows of 324 bytes; each stored row starts with 200 + k.
  std::string shifted;
  // Read without padding, a row takes 321 bytes, so each row starts 3 bytes further back in the
  // stored ones. Row 1 begins with the last three bytes of stored row 0, all 1, and meets 201 at
  // column 3. Row 2 begins six bytes early and meets 202 at column 6.
  for (int k = 0; k < 3; ++k)
    shifted += static_cast<char>(200 + k) + std::string(323, static_cast<char>(k + 1));
  // A picture larger than the screen: stored row r (bottom first) holds (r + x) % 251 at column x.
  std::string large;
  // The rows are 330 bytes with no padding, as the viewer reads them. The top screen row is stored
  // row 209, so it starts with 209. Screen row 199 is stored row 10, and its column 319 holds (10
  // + 319) % 251 = 78.
  for (int r = 0; r < 210; ++r)
    for (int x = 0; x < 330; ++x) large.push_back(static_cast<char>((r + x) % 251));

  // The cases fall into groups: each bit count drawn, pictures that do not fit or are cut short,
  // sizes that draw nothing, the core header, and the compression names. The names are tested with
  // 16 or 32 bits, where no mode switch wipes row 1. In the case with biSize 0x10028 the low 16
  // bits are 40, so the header is accepted, but the whole field is not 40, so no name is written.
  const std::vector<Case> cases = {
      {.name = "8 bits: bottom row first, palette from the file",
       .file = bitmap::fileBytes({.width = 4,
                                  .height = 2,
                                  .bitCount = 8,
                                  .palette = pal256,
                                  .pixels = bytesOf({1, 2, 3, 4, 5, 6, 7, 8})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 1, 1}, {3, 1, 4}, {0, 0, 5}, {3, 0, 8}, {4, 0, 0}, {0, 2, 0}},
       .palette = {{1, {1, 0, 0}}, {8, {8, 4, 2}}, {255, {63, 63, 63}}},
       .pictureCells = 1},
      {.name = "4 bits, odd width: high nibble left, the last unit drawn whole",
       .file = bitmap::fileBytes({.width = 3,
                                  .height = 1,
                                  .bitCount = 4,
                                  .palette = rampPalette(16),
                                  .pixels = bytesOf({0x1F, 0x2A})}),
       .shownIn = DisplayMode::Vga12,
       .pixels = {{0, 0, 1}, {1, 0, 15}, {2, 0, 2}, {3, 0, 10}, {4, 0, 0}},
       .palette = {{15, {15, 7, 3}}},
       .pictureCells = 1},
      {.name = "1 bit: most significant bit leftmost, the whole last byte drawn",
       .file = bitmap::fileBytes({.width = 3,
                                  .height = 2,
                                  .bitCount = 1,
                                  .palette = bytesOf({0, 0, 0, 0, 255, 128, 0, 0}),
                                  .pixels = bytesOf({0x01, 0xA1})}),
       .shownIn = DisplayMode::Vga11,
       .pixels = {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {7, 0, 1}, {8, 0, 0}, {0, 1, 0}, {7, 1, 1}},
       .palette = {{1, {0, 32, 63}}}},
      {.name = "24 bits: brightness in the gray ramp",
       .file = bitmap::fileBytes({.width = 2,
                                  .height = 1,
                                  .bitCount = 24,
                                  .pixels = bytesOf({30, 60, 90, 255, 255, 254})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 0, 60}, {1, 0, 254}},
       .palette = {{0, {0, 0, 0}},
                   {3, {0, 0, 0}},
                   {60, {15, 15, 15}},
                   {252, {63, 63, 63}},
                   {255, {63, 63, 63}}}},
      {.name = "no row padding skipped: a 321-wide row starts 3 bytes before the stored one",
       .file = bitmap::fileBytes(
           {.width = 321, .height = 3, .bitCount = 8, .palette = pal256, .pixels = shifted}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 2, 200}, {3, 1, 201}, {6, 0, 202}, {2, 1, 1}, {5, 0, 2}, {319, 0, 3}}},
      {.name = "larger than the screen: the top-left part",
       .file = bitmap::fileBytes(
           {.width = 330, .height = 210, .bitCount = 8, .palette = pal256, .pixels = large}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 0, 209}, {319, 0, (209 + 319) % 251}, {0, 199, 10}, {319, 199, 78}},
       .pictureCells = 40 * 25},
      {.name = "pixel data cut short: the rest is colour 0",
       .file = bitmap::fileBytes({.width = 4,
                                  .height = 2,
                                  .bitCount = 8,
                                  .palette = pal256,
                                  .pixels = bytesOf({1, 2, 3, 4, 5})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 1, 1}, {0, 0, 5}, {1, 0, 0}, {3, 0, 0}},
       .pictureCells = 1},
      {.name = "the file ends after the bottom row: every row above is plotted with colour 0",
       .file = bitmap::fileBytes(
           {.width = 2, .height = 20, .bitCount = 8, .palette = pal256, .pixels = bytesOf({7, 8})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 19, 7}, {1, 19, 8}, {0, 18, 0}, {1, 0, 0}},
       // Colour 0 over the cleared screen changes no pixel: the cells above stay plain text.
       .pictureCells = 1},
      {.name = "palette cut short: the missing entries black, the pixels 0",
       .file =
           bitmap::fileBytes({.width = 2, .height = 2, .bitCount = 8, .palette = rampPalette(25)}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 0, 0}, {1, 1, 0}},
       .palette = {{24, {24, 12, 6}}, {25, {0, 0, 0}}, {40, {0, 0, 0}}, {255, {0, 0, 0}}},
       .pictureCells = 0},
      {.name = "height 0: nothing drawn",
       .file = bitmap::fileBytes({.width = 4,
                                  .height = 0,
                                  .bitCount = 8,
                                  .palette = pal256,
                                  .pixels = "\x09\x09\x09\x09"}),
       .shownIn = DisplayMode::Vga13,
       .pictureCells = 0},
      {.name = "negative height (stored top down): nothing drawn",
       .file = bitmap::fileBytes({.width = 4,
                                  .height = -2,
                                  .bitCount = 8,
                                  .palette = pal256,
                                  .pixels = "\x09\x09\x09\x09"}),
       .shownIn = DisplayMode::Vga13,
       .pictureCells = 0},
      {.name = "negative width: nothing drawn",
       .file = bitmap::fileBytes({.width = -4,
                                  .height = 2,
                                  .bitCount = 4,
                                  .palette = rampPalette(16),
                                  .pixels = "\x09\x09\x09\x09"}),
       .shownIn = DisplayMode::Vga12,
       .pictureCells = 0},
      {.name = "the core header: 16-bit fields, 3-byte palette entries",
       .file = bitmap::fileBytes({.biSize = 12,
                                  .width = 2,
                                  .height = 2,
                                  .bitCount = 8,
                                  .palette = rampPalette(256, 3),
                                  .pixels = bytesOf({1, 2, 3, 4})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 1, 1}, {1, 1, 2}, {0, 0, 3}, {1, 0, 4}},
       .palette = {{3, {3, 1, 0}}, {255, {63, 63, 63}}}},
      {.name = "the core header with 24 bits: pixels right after the header",
       .file = bitmap::fileBytes({.biSize = 12,
                                  .width = 1,
                                  .height = 1,
                                  .bitCount = 24,
                                  .pixels = bytesOf({90, 90, 90})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 0, 90}},
       .palette = {{90, {22, 22, 22}}}},
      {.name = "run length 8 is named and drawn as it is stored",
       .file = bitmap::fileBytes({.width = 2,
                                  .height = 1,
                                  .bitCount = 8,
                                  .compression = 1,
                                  .palette = pal256,
                                  .pixels = bytesOf({2, 7})}),
       .shownIn = DisplayMode::Vga13,
       .pixels = {{0, 0, 2}, {1, 0, 7}}},
      {.name = "another bit count: the name stays, no mode, nothing drawn",
       .file = bitmap::fileBytes(
           {.width = 2, .height = 2, .bitCount = 16, .pixels = "\x05\x05\x05\x05\x05\x05\x05\x05"}),
       .shownIn = DisplayMode::Text,
       .firstRow = "None",
       .pictureCells = 0},
      {.name = "run length 8 named",
       .file = bitmap::fileBytes({.bitCount = 32, .compression = 1}),
       .shownIn = DisplayMode::Text,
       .firstRow = "Run Length - 8 Bits"},
      {.name = "run length 4 named",
       .file = bitmap::fileBytes({.bitCount = 32, .compression = 2}),
       .shownIn = DisplayMode::Text,
       .firstRow = "Run Length - 4 Bits"},
      {.name = "compression 3 not named",
       .file = bitmap::fileBytes({.bitCount = 32, .compression = 3}),
       .shownIn = DisplayMode::Text},
      {.name = "negative compression not named",
       .file = bitmap::fileBytes({.bitCount = 32, .compression = -1}),
       .shownIn = DisplayMode::Text},
      {.name = "a biSize with header size 40 but not 40 itself: no name",
       .file = bitmap::fileBytes({.biSize = 0x10028, .bitCount = 32}),
       .shownIn = DisplayMode::Text},
      {.name = "the core header: no name",
       .file = bitmap::fileBytes({.biSize = 12, .bitCount = 32}),
       .shownIn = DisplayMode::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy taken at the wait. The live display is already back in mode 12h when show returns.
    const Display shown = show(c.file);
    EXPECT_EQ(shown.mode(), c.shownIn);
    // Checked for drawn pictures too: their mode switch must have removed both the old text and
    // the compression name.
    EXPECT_EQ(screenRows(shown)[0], c.firstRow);
    // For the 1-bit case the top row is the second byte, 0xA1 or 10100001, so pixels 0, 2 and 7
    // are set. The bottom row is 0x01, which sets only pixel 7. Both go past the width of 3.
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(shown.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    // In the palette cut after 25 entries, entry 24 has blue 24, green 48 and red 96, so it shows
    // as 24, 12, 6. Entry 25 lies past the end of the file and is black.
    for (const PaletteEntry& p : c.palette)
      EXPECT_EQ(shown.palette()[p.index], p.colour) << "entry " << p.index;
    if (c.pictureCells >= 0) {
      int cells = 0;
      for (int row = 1; row <= shown.rows(); ++row)
        for (int col = 1; col <= shown.cols(); ++col) cells += !shown.cell(row, col).isText;
      EXPECT_EQ(cells, c.pictureCells);
    }
    // The independent reference agrees on every pixel, cell and palette entry.
    EXPECT_EQ(
        differences(expectedPicture(c.file, DisplayMode::Text, defaultPalette(DisplayMode::Text)),
                    shown),
        "");
    // Whatever the wait showed, even plain text for an undrawn bit count, the call ends in mode
    // 12h.
    EXPECT_EQ(d().mode(), DisplayMode::Vga12);
  }
}

TEST_F(ShowPicture, PaletteSetsOnlyTheEntriesOfItsBitCount) {
  // Every file entry white: the entries beyond the bit count keep the mode's default colours.
  const std::string white(1024, '\xff');
  struct {
    int bitCount;
    DisplayMode mode;
    int entries;
  } kinds[] = {
      {1, DisplayMode::Vga11, 2}, {4, DisplayMode::Vga12, 16}, {8, DisplayMode::Vga13, 256}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.bitCount);
    // The file ends after its palette, so the missing pixels read as 0 and only the colours matter
    // here.
    const std::string file =
        bitmap::fileBytes({.width = 8,
                           .height = 1,
                           .bitCount = static_cast<std::int16_t>(k.bitCount),
                           .palette = white.substr(0, static_cast<std::size_t>(4 * k.entries))});
    const Display shown = show(file);
    // Goes past the last entry the mode uses: a 1-bit picture must set entries 0 and 1 and leave 2
    // to 255 as mode 11h has them.
    for (int n = 0; n < 256; ++n)
      EXPECT_EQ(shown.palette()[n], n < k.entries ? (Rgb6{63, 63, 63}) : defaultPalette(k.mode)[n])
          << n;
  }
}

// What showPicture leaves after each bit count when shown from mode 12h, as every call after
// the first is.
TEST_F(ShowPicture, LeavesModeTwelveWithTheStateOfEachBitCount) {
  // A 4-bit picture leaves the cursor below the compression name, which it was drawn over.
  struct {
    // Only the 4-bit picture is drawn in mode 12h itself. The others switch to another mode and
    // back, and that second switch clears the picture, the palette and the cursor position.
    int bitCount;
    bool pictureStays;
    std::string palette;
    int cursorRow;
  } kinds[] = {{1, false, rampPalette(2), 1},
               {4, true, rampPalette(16), 2},
               {8, false, rampPalette(256), 1},
               {24, false, "", 1}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.bitCount);
    // The copy that show returns is ignored, since this test looks at the live display after the
    // call. Six pixel bytes are enough for two pixels of 24 bits; smaller bit counts use only the
    // first ones.
    show(bitmap::fileBytes({.width = 2,
                            .height = 1,
                            .bitCount = static_cast<std::int16_t>(k.bitCount),
                            .palette = k.palette,
                            .pixels = bytesOf({0x9C, 0xC9, 0x9C, 0xC9, 0x9C, 0xC9})}),
         DisplayMode::Vga12);
    EXPECT_EQ(d().mode(), DisplayMode::Vga12);
    EXPECT_EQ(d().cursorRow(), k.cursorRow);
    EXPECT_EQ(d().cursorCol(), 1);
    EXPECT_EQ(d().textColour(), 15);
    if (k.pictureStays) {
      // The byte 0x9C holds two pixels, the high nibble 9 on the left and the low nibble 12 on the
      // right.
      EXPECT_EQ(d().pixel(0, 0), 9);
      EXPECT_EQ(d().pixel(1, 0), 12);
      EXPECT_FALSE(d().cell(1, 1).isText);
      // Entry 15 of the ramp is blue 15, green 30, red 60, which gives red 15, green 7, blue 3
      // after dividing by 4.
      EXPECT_EQ(d().palette()[15], (Rgb6{15, 7, 3}));
      // The palette stays for the text after it, even across a cleared screen.
      clearScreen();
      // Entry 7 is blue 7, green 14, red 28, so it reads 7, 3, 1. Clearing the screen must not
      // load the default palette again.
      EXPECT_EQ(d().palette()[7], (Rgb6{7, 3, 1}));
    } else {
      // The pixel data starts with 0x9C, which is not colour 0 at any of these bit counts, so a 0
      // here shows that the picture was cleared.
      EXPECT_EQ(d().pixel(0, 0), 0);
      EXPECT_TRUE(d().cell(1, 1).isText);
      EXPECT_EQ(d().palette(), defaultPalette(DisplayMode::Vga12));
    }
  }
}

TEST_F(ShowPicture, OtherBitCountInModeTwelveLeavesItsNameOnScreen) {
  // The display is already in mode 12h and 32 bits choose no other, so nothing clears the screen
  // at the end and the name outlives the call.
  show(bitmap::fileBytes({.width = 2, .height = 2, .bitCount = 32}), DisplayMode::Vga12);
  EXPECT_EQ(screenRows(d())[0], "None");
  EXPECT_EQ(d().cursorRow(), 2);
}

TEST_F(ShowPicture, FourBitsInModeTwelveAreDrawnOverTheName) {
  const Display shown = show(bitmap::fileBytes({.width = 2,
                                                .height = 1,
                                                .bitCount = 4,
                                                .palette = rampPalette(16),
                                                .pixels = bytesOf({0x35})}),
                             DisplayMode::Vga12);
  const std::string row = screenRows(shown)[0];
  // The name None was written first. The two plotted pixels change the cell of its N, which then
  // no longer reads as text.
  EXPECT_EQ(row, " one") << "the first cell shows pixels now; the others keep their letters";
  EXPECT_EQ(shown.pixel(0, 0), 3);
  EXPECT_EQ(shown.pixel(1, 0), 5);
}

TEST_F(ShowPicture, OtherHeaderSizesStopRightAfterTheHeaderOnACleanScreen) {
  const std::string headerSize108 =
      bitmap::fileBytes({.biSize = 108, .width = 2, .height = 2, .bitCount = 8});
  // Each file gives a header size other than 40 and 12. The empty file and the ten zero bytes end
  // before the size field, so it reads as 0. In 0x280000 the 40 sits in the upper half, and the
  // low 16 bits that count are 0.
  const std::string files[] = {"",
                               std::string(10, '\0'),
                               headerSize108,
                               bitmap::fileBytes({.biSize = 124}),
                               bitmap::fileBytes({.biSize = 64}),
                               bitmap::fileBytes({.biSize = -1}),
                               bitmap::fileBytes({.biSize = 0x280000})};
  for (const std::string& file : files) {
    SCOPED_TRACE(file.size());
    // Written anew for each file, so the empty screen below proves that the call cleared it before
    // stopping.
    writeText("left over");
    dir.write("pic.bmp", file);
    try {
      showPicture("pic.bmp");
      // Reached only if showPicture returns; without it a call that does not stop would pass
      // unnoticed.
      ADD_FAILURE() << "no stop";
    } catch (const PcError& error) {
      EXPECT_EQ(error.message, "Illegal function call");
    }
    EXPECT_EQ(screenText(d()), "");
    // The stop comes before any mode switch.
    EXPECT_EQ(d().mode(), DisplayMode::Text);
    // The list is not cleared between files, so 0 holds for this file and all before it.
    EXPECT_EQ(host.atKeys.size(), 0u) << "no key is awaited";
  }
}

TEST_F(ShowPicture, MissingFileStopsAndCreatesNothing) {
  try {
    showPicture("missing.bmp");
    ADD_FAILURE() << "no stop";
  } catch (const PcError& error) {
    EXPECT_EQ(error.message, "File not found");
  }
  // Opening a picture must not create it, as opening for writing could.
  EXPECT_FALSE(dir.exists("missing.bmp"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ShowPicture, ReadOnlyPictureIsShown) {
  namespace fs = std::filesystem;
  const std::string file = bitmap::fileBytes({.width = 1,
                                              .height = 1,
                                              .bitCount = 8,
                                              .palette = rampPalette(256),
                                              .pixels = bytesOf({42})});
  dir.write("pic.bmp", file);
  fs::permissions(dir.path() / "pic.bmp",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder loses its write permission as well, so the viewer can neither change the picture
  // nor put another file beside it. The remove option leaves the other permissions, which are
  // needed to reach the file.
  fs::permissions(dir.path(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  host.type(" ");
  showPicture("pic.bmp");
  ASSERT_EQ(host.atKeys.size(), 1u);
  EXPECT_EQ(host.atKeys[0].pixel(0, 0), 42);
  // The file must be byte for byte what was written before the call.
  EXPECT_EQ(dir.read("pic.bmp"), file);
}

TEST_F(ShowPicture, KeyTypedAheadEndsTheWaitAndOnlyThatKeyIsTaken) {
  // The file has neither palette nor pixels; missing bytes read as 0, so the picture still gets as
  // far as its wait.
  dir.write("pic.bmp", bitmap::fileBytes({.width = 1, .height = 1, .bitCount = 8}));
  // Pushed straight into the keyboard, with nothing typed at the host, so only these two keys can
  // end the wait.
  pc().keyboard.push(Key{"a"});
  pc().keyboard.push(Key{"b"});
  showPicture("pic.bmp");
  // The wait takes a and leaves b for whatever reads the keyboard next.
  ASSERT_EQ(pc().keyboard.size(), 1u);
  EXPECT_EQ(pc().keyboard.pop().text, "b");
}

}  // namespace
