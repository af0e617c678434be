// SPDX-License-Identifier: MIT
// The text screen as a screen reader hears it: each line once, in order, a scrolled line not
// again, a cleared screen anew, a grown line by what it gained; and the lines a text view shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/display.h"
#include "platform/shared/screen_transcript.h"

namespace {

using Lines = std::vector<std::string>;

void put(Display& d, int row, const std::string& text, int col = 1) {
  for (const char c : text) d.putChar(row, col++, static_cast<std::uint8_t>(c), 7);
}

// The console's line end on the bottom row of the scroll window (every row but the last).
void scroll(Display& d) { d.scrollUp(1, d.rows() - 1); }

}  // namespace

TEST(ScreenTranscript, EachLineIsSaidOnceInTheOrderOfTheScreen) {
  Display d;
  ScreenTranscript t;
  put(d, 1, "-=- Brax Zapov Tardivent -=-");
  put(d, 3, "1) New game");
  put(d, 4, "  2) Load game  ");
  EXPECT_EQ(t.newLines(d), (Lines{"-=- Brax Zapov Tardivent -=-", "1) New game", "2) Load game"}));
  EXPECT_EQ(t.newLines(d), Lines{});
  put(d, 5, "3) Options");
  EXPECT_EQ(t.newLines(d), Lines{"3) Options"});
  EXPECT_EQ(shownLines(d),
            (Lines{"-=- Brax Zapov Tardivent -=-", "1) New game", "  2) Load game", "3) Options"}));
}

TEST(ScreenTranscript, AScrolledLineIsNotSaidAgainAndTheLastRowKeepsItsPlace) {
  Display d;
  ScreenTranscript t;
  const int bottom = d.rows() - 1;
  put(d, bottom - 1, "Health:  100");
  put(d, bottom, "Experience:  0");
  put(d, d.rows(), "the last row");
  EXPECT_EQ(t.newLines(d).size(), 3u);
  scroll(d);
  put(d, bottom, "Health:  100");  // the same words on a new line are a new line
  scroll(d);
  EXPECT_EQ(t.newLines(d), Lines{"Health:  100"});
}

TEST(ScreenTranscript, AClearedScreenIsSaidAnewAndAPictureNotAtAll) {
  Display d;
  d.setMode(DisplayMode::Vga12);
  ScreenTranscript t;
  put(d, 1, "-=- Brax -=-");
  EXPECT_EQ(t.newLines(d), Lines{"-=- Brax -=-"});
  d.clearRows(1, d.rows());
  put(d, 1, "-=- Brax -=-");
  EXPECT_EQ(t.newLines(d), Lines{"-=- Brax -=-"});
  d.clearRows(1, d.rows());
  for (int x = 0; x < 640; ++x) d.plotPixel(x, 40, 9);
  put(d, 5, "A");
  d.plotPixel(3, 4 * 16 + 3, 9);  // a picture over the letter
  EXPECT_EQ(t.newLines(d), Lines{});
  EXPECT_EQ(shownLines(d), Lines{});
}

TEST(ScreenTranscript, AGrownLineGivesWhatItGainedAndAChangedOneAllOfIt) {
  Display d;
  ScreenTranscript t;
  put(d, 12, "(?)");
  EXPECT_EQ(t.newLines(d), Lines{"(?)"});
  put(d, 12, "p", 4);
  EXPECT_EQ(t.newLines(d), Lines{"p"});
  put(d, 12, "(!)u");
  EXPECT_EQ(t.newLines(d), Lines{"(!)u"});
  put(d, 12, "    ");
  EXPECT_EQ(t.newLines(d), Lines{});
  put(d, 12, "(!)u");
  EXPECT_EQ(t.newLines(d), Lines{"(!)u"});
}
