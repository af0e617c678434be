// SPDX-License-Identifier: MIT
// The screen list: a screen taken from the display, written with only its changed rows, reads
// back whole; each kind of difference is named; a damaged list is refused with its line.
#include <gtest/gtest.h>

#include "platform/session/screen_list.h"
#include "platform/session/session_check.h"
#include "support/game_dir.h"

namespace {

// Every screen of the list in file s.screens with the text, or the reader's reason for refusing.
struct Read {
  std::vector<ScreenShot> screens;
  // Stays empty when the list was read to its end.
  std::string error;
};

// The reader opens the file by its bare name, so dir has to live until the reading is done.
Read readList(const std::string& text) {
  GameDir dir;
  dir.write("s.screens", text);
  Read out;
  ScreenListReader reader;
  // A list refused on opening gives the reason and no screens.
  if (!reader.open("s.screens", out.error)) return out;
  while (reader.next(out.error)) out.screens.push_back(reader.current());
  // The loop ends both at the end of the list and at a damaged entry; only the error tells the two
  // apart. Screens read before the damage are kept.
  return out;
}

Display displayWith(const std::string& text, int row, std::uint8_t colour) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  for (std::size_t i = 0; i < text.size(); ++i)
    d.putChar(row, static_cast<int>(i) + 1, static_cast<std::uint8_t>(text[i]), colour);
  // Puts the cursor where the expected texts below name it: text in row 1 gives "cursor 2 3", text
  // in row 3 gives "4 3".
  d.setCursor(row + 1, 3);
  return d;
}

// Writes the header, then each screen as its difference from the one before; the first has none
// before it and gets a null pointer.
std::string listOf(const std::vector<ScreenShot>& shots) {
  std::string out = screenListHeader();
  const ScreenShot* previous = nullptr;
  for (const auto& s : shots) {
    out += screenListEntry(s, previous);
    // Points into shots, which is why the loop takes its elements by reference: a copy would be
    // gone by the next round.
    previous = &s;
  }
  return out;
}

TEST(ScreenList, ScreensReadBackWholeFromTheirChangedRows) {
  Display d = displayWith("-=- Brax Zapov Tardivent -=-", 1, 7);
  const ScreenShot first = screenShot(d, "key 1 at poll 4");
  // Column 20 leaves 19 blank cells before the character and 60 after it, hence "0*19 15*1 0*60"
  // for the row's 80 columns.
  d.putChar(10, 20, '0', 15);
  d.showCursor(true);
  const ScreenShot second = screenShot(d, "key 2 at poll 9");
  // Pixel (5, 5) lies in the first 8x16 cell, which then no longer counts as text: the row's
  // colours go from "7*28 0*52" to ".*1 7*27 0*52".
  d.plotPixel(5, 5, 9);
  d.setPaletteEntry(9, Rgb6{1, 2, 3});
  const ScreenShot third = screenShot(d, "key 3 at poll 10");
  // This display stays in the mode it starts in, so the list also has to carry a change of mode.
  // Character 0x9A is Ü, which the list holds as the two UTF-8 bytes C3 9C.
  Display text;
  text.putChar(1, 1, 0x9A, 7);
  const ScreenShot fourth = screenShot(text, "end");

  const std::string list = listOf({first, second, third, fourth});
  // The second screen carries only its changed row, in text and colours.
  const auto secondEntry =
      list.substr(list.find("screen key 2"), list.find("screen key 3") - list.find("screen key 2"));
  EXPECT_EQ(secondEntry,
            "screen key 2 at poll 9\nmode 12h\ncursor 2 3 shown\npalette " + second.palette +
                "\npixels none\ntext 10 |                   0\ncolours 10 0*19 15*1 0*60\n");
  EXPECT_EQ(first.colours[0], "7*28 0*52");
  EXPECT_EQ(third.colours[0], ".*1 7*27 0*52");
  EXPECT_NE(third.pixels, "none");
  EXPECT_NE(third.palette, second.palette);
  EXPECT_EQ(fourth.rows[0], "\xc3\x9c");

  const Read read = readList(list);
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.screens.size(), 4u);
  EXPECT_EQ(read.screens[0], first);
  EXPECT_EQ(read.screens[1], second);
  EXPECT_EQ(read.screens[2], third);
  EXPECT_EQ(read.screens[3], fourth);
}

TEST(ScreenList, TheFirstDifferenceIsNamed) {
  Display d = displayWith("Health:  100", 3, 7);
  // The cell at row 26, column 76 is made a picture beforehand, so the "pixels" case, which plots
  // the same point, changes a pixel's colour but no row's text or colours.
  d.plotPixel(600, 400, 1);
  const ScreenShot want = screenShot(d, "key 5 at poll 50");
  struct Case {
    const char* name;
    void (*change)(Display&);
    const char* difference;
  };
  // The text starts in column 1, so column 11 is the first zero of "100" and a 9 there reads
  // "190". Recolouring the H splits the run of 12 into 13*1 and 7*11.
  const Case cases[] = {
      {"text", [](Display& x) { x.putChar(3, 11, '9', 7); },
       "row 3 reads \"Health:  190\" where \"Health:  100\" was expected"},
      {"colour", [](Display& x) { x.putChar(3, 1, 'H', 13); },
       "the colours of row 3 are 13*1 7*11 0*68 where 7*12 0*68 was expected"},
      {"cursor", [](Display& x) { x.setCursor(x.cursorRow(), 4); },
       "the cursor is 4 4 hidden where 4 3 hidden was expected"},
      {"cursor_shown", [](Display& x) { x.showCursor(true); },
       "the cursor is 4 3 shown where 4 3 hidden was expected"},
      {"palette",
       [](Display& x) {
         x.setPaletteEntry(7, Rgb6{63, 0, 0});
       },
       "the palette differs"},
      {"pixels", [](Display& x) { x.plotPixel(600, 400, 3); }, "the picture's pixels differ"},
      {"mode", [](Display& x) { x.setMode(DisplayMode::Vga13); },
       "the display mode is 13h where 12h was expected"},
  };
  for (const Case& c : cases) {
    // Each case changes a copy, so that it differs from the wanted screen in its own change only.
    Display changed = d;
    c.change(changed);
    EXPECT_EQ(firstDifference(want, screenShot(changed, "key 5 at poll 50")), c.difference)
        << c.name;
  }
  EXPECT_EQ(firstDifference(want, screenShot(d, "key 5 at poll 50")), "");
}

TEST(ScreenList, ADamagedListIsRefusedWithItsLine) {
  // The good list takes 8 lines: the header, then screen, mode, cursor, palette, pixels, and the
  // text and colours of row 1.
  const std::string good = listOf({screenShot(displayWith("A", 1, 7), "key 1 at poll 0")});
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: empty file"},
      {"bztrd-session 1\n", "line 1: not a screen list"},
      {good.substr(0, good.size() - 1), "line 8: cut short"},
      {good + "screen end\nmode 14h\n", "line 10: unknown mode"},
      {good + "screen end\nmode 12h\ncursor 1\n",
       "line 11: expected \"cursor ROW COLUMN shown|hidden\""},
      {good + "screen end\nmode 12h\ncursor 1 1 hidden\npalette x\npixels none\ntext 31 |x\n",
       "line 14: a row number from 1 to 30"},
      {good + "screen end\nmode 12h\ncursor 1 1 hidden\npalette x\npixels none\ntext 0 |x\n",
       "line 14: a row number from 1 to 30"},
      {good + "screen end\nmode 12h\ncursor 1 1 hidden\npalette x\npixels none\nrow 3\n",
       "line 14: expected \"text ROW"},
      // Each row comes at most once in a screen, and no line passes its bound.
      {good + "screen end\nmode 12h\ncursor 1 1 hidden\npalette x\npixels none\ntext 3 |a\n"
              "colours 3 7*80\ntext 3 |b\n",
       "line 16: row 3 is given twice in one screen"},
      {good + "screen end\nmode 12h\ncursor 1 1 hidden\npalette x\npixels none\ntext 3 |" +
           std::string(kMaxLineBytes, 'a') + "\n",
       "line 14: longer than 4096 bytes"},
      {good + std::string(3 * kMaxLineBytes, 's'), "line 9: longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    const Read read = readList(c.text);
    // Only the beginning is compared, since a message may go on to quote the text it refuses.
    EXPECT_TRUE(read.error.starts_with(c.error)) << read.error << " / " << c.error;
  }
}

}  // namespace
