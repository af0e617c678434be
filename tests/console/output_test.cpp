// SPDX-License-Identifier: MIT
// The output rules: fit rule, wrap pending, the scroll window, control bytes and the number forms.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "console/console.h"
#include "console/number_form.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "platform/pc/screen_text.h"
#include "platform/session/screen_shot.h"
#include "support/start_machine.h"

namespace {

// Starts a machine on a scripted host before each console test and sets its display to Vga12, 80
// columns by 30 rows. The tests write through the console functions, which act on the global pc(),
// and read the result back through row(), the cursor and the wrap flag. The NumberForms tests need
// no machine and compare returned strings directly.
struct Console : ::testing::Test {
  ScriptedHost host;
  void SetUp() override {
    startMachine(host);
    pc().display.setMode(DisplayMode::Vga12);
  }
  Display& d() { return pc().display; }
  std::string row(int r) { return screenRows(d())[r - 1]; }
};

struct Layout {
  const char* name;
  std::function<void()> write;
  std::vector<std::pair<int, std::string>> rows;  // row number and its text
  int cursorRow;
  int cursorCol;
  bool wrapPending;
};

TEST_F(Console, OutputRulesPlaceTextAndCursor) {
  const std::string eighty(80, 'x');
  // Blanks at the end of a row are not part of the expected text. In the first case " 1 " takes
  // columns 1 to 3 and " 2 " columns 4 to 6, so the cursor stands at 7 although the row reads back
  // as five characters.
  const std::vector<Layout> cases = {
      {"two numbers leave two blanks between digits",
       [] {
         writeNumber(1);
         writeNumber(2);
       },
       {{1, " 1  2"}},
       1,
       7,
       false},
      {"80 characters fill the row, next text on the next row",
       [&] {
         // The 80th character only leaves a wrap pending, and the line end uses it up. Were both
         // to advance the cursor, "y" would land on row 3.
         writeLine(eighty);
         writeText("y");
       },
       {{1, eighty}, {2, "y"}},
       2,
       2,
       false},
      {"writeText of 80 leaves the wrap pending",
       [&] { writeText(eighty); },
       {{1, eighty}, {2, ""}},
       1,
       80,
       true},
      {"a piece that does not fit starts on the next row",
       [] {
         // Six columns are left from 75 on, so ten characters move down whole instead of being
         // split.
         moveCursor(1, 75);
         writeText("0123456789");
       },
       {{1, ""}, {2, "0123456789"}},
       2,
       11,
       false},
      {"a piece that just fits stays",
       [] {
         moveCursor(1, 75);
         writeText("012345");
       },
       {{1, std::string(74, ' ') + "012345"}},
       1,
       80,
       true},
      {"a piece longer than a row wraps from column 1",
       [&] { writeText(eighty + "zz"); },
       {{1, eighty}, {2, "zz"}},
       2,
       3,
       false},
      {"the empty line leaves an empty row",
       [] {
         writeLine("");
         writeLine("a");
       },
       {{1, ""}, {2, "a"}},
       3,
       1,
       false},
      {"a number form counts its trailing blank for the fit",
       [] {
         // The form " 5 " needs three columns and only 79 and 80 are left.
         moveCursor(1, 79);
         writeNumber(5);
       },
       {{1, ""}, {2, " 5"}},
       2,
       4,
       false},
      {"tab goes to the next column 8k+1, at least one blank",
       [] {
         // The first tab goes from column 3 to 9 and the second from 10 to 17. The third starts on
         // a tab stop, 17, and still moves on to 25, where "d" is written.
         writeText("ab\tc\t");
         writeText("\td");
       },
       {{1, "ab      c               d"}},
       1,
       26,
       false},
      {"CR and LF are line ends",
       [] { writeText("a\rb\nc"); },
       {{1, "a"}, {2, "b"}, {3, "c"}},
       3,
       2,
       false},
      {"11 homes the cursor", [] { writeText("abc\x0bZ"); }, {{1, "Zbc"}}, 1, 2, false},
      {"cursor movement bytes 28 to 31",
       [] { writeText("ab\x1d\x1dX\x1fY\x1eZ\x1c\x1cW"); },
       {{1, "XbZ  W"}, {2, " Y"}},
       1,
       7,
       false},
      {"12 clears the scroll window and homes",
       [] {
         writeText("abc\x0c");
         writeText("d");
       },
       {{1, "d"}},
       1,
       2,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one machine, so the text, cursor and pending wrap of the last case must go
    // first.
    clearScreen();
    c.write();
    for (const auto& [r, text] : c.rows) EXPECT_EQ(row(r), text) << "row " << r;
    EXPECT_EQ(d().cursorRow(), c.cursorRow);
    EXPECT_EQ(d().cursorCol(), c.cursorCol);
    EXPECT_EQ(d().wrapPending(), c.wrapPending);
  }
}

TEST_F(Console, BeepByteSoundsAndWritesNothing) {
  // The literal is split because a hex escape takes every hex digit that follows it: "\x07b" would
  // be the single character 0x7B.
  writeText(
      "a\x07"
      "b");
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(row(1), "ab");
}

TEST_F(Console, LineEndAtBottomOfScrollWindowScrollsAndLastRowStays) {
  moveCursor(30, 1);
  // Written without a line end, since one on row 30 would scroll the window.
  writeText("bottom");  // the last row lies outside the scroll window
  moveCursor(1, 1);
  writeText("top");
  moveCursor(29, 1);
  writeLine("line29");
  EXPECT_EQ(d().cursorRow(), 29);
  EXPECT_EQ(row(28), "line29");
  EXPECT_EQ(row(29), "");
  EXPECT_EQ(row(30), "bottom");
  EXPECT_EQ(row(1), "");  // "top" scrolled away

  // A line end on the last row scrolls the window and puts the cursor on its bottom row.
  moveCursor(30, 10);
  writeLine("!");
  EXPECT_EQ(d().cursorRow(), 29);
  EXPECT_EQ(row(27), "line29");
  EXPECT_EQ(row(30), "bottom   !");
}

TEST_F(Console, FilledRowAndLineEndTakeOneRowEvenAtTheBottom) {
  moveCursor(29, 1);
  // Filling row 29 leaves a wrap pending, and the line end then scrolls once. A second scroll
  // would put the text on row 27 and leave row 28 empty.
  writeLine(std::string(80, 'x'));
  EXPECT_EQ(row(28), std::string(80, 'x'));
  EXPECT_EQ(d().cursorRow(), 29);
  EXPECT_EQ(d().cursorCol(), 1);
}

TEST_F(Console, TextKeepsItsColourAndClearKeepsTheTextColour) {
  setTextColor(13);
  writeText("a");
  setTextColor(2);
  writeText("b");
  // Each entry is a colour and the number of cells in a row that have it, so "13*1 2*1 " is one
  // cell in 13 followed by one in 2.
  EXPECT_TRUE(screenShot(d()).colours[0].starts_with("13*1 2*1 ")) << screenShot(d()).colours[0];
  clearScreen();
  EXPECT_EQ(d().textColour(), 2);
  EXPECT_EQ(screenText(d()), "");
}

struct Refused {
  const char* name;
  std::function<void()> call;
};

TEST_F(Console, OutOfRangeArgumentsAreIllegalFunctionCalls) {
  const std::vector<Refused> cases = {
      {"colour 16 in mode 12h", [] { setTextColor(16); }},
      {"negative colour", [] { setTextColor(-1); }},
      {"row 0", [] { moveCursor(0, 1); }},
      {"row 31", [] { moveCursor(31, 1); }},
      {"column 81", [] { moveCursor(1, 81); }},
      {"column 0", [] { moveCursor(1, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "accepted";
    } catch (const PcError& e) {
      EXPECT_EQ(e.message, "Illegal function call");
    }
  }
  // The upper limits themselves are accepted: colour 15, row 30 and column 80. An exception here
  // would fail the test.
  setTextColor(15);
  moveCursor(30, 80);
  EXPECT_EQ(d().cursorRow(), 30);
}

TEST_F(Console, ColourRangeFollowsTheMode) {
  pc().display.setMode(DisplayMode::Vga13);
  EXPECT_NO_THROW(setTextColor(255));
  pc().display.setMode(DisplayMode::Vga11);
  EXPECT_THROW(setTextColor(2), PcError);
  pc().display.setMode(DisplayMode::Text);
  EXPECT_NO_THROW(setTextColor(31));
  EXPECT_THROW(setTextColor(32), PcError);
  EXPECT_THROW(moveCursor(26, 1), PcError);
}

TEST(NumberForms, IntegerForm) {
  const std::pair<int, const char*> cases[] = {{5, " 5 "},          {100, " 100 "},
                                               {0, " 0 "},          {-12, "-12 "},
                                               {-32768, "-32768 "}, {32767, " 32767 "}};
  for (const auto& [value, text] : cases)
    EXPECT_EQ(integerForm(static_cast<std::int16_t>(value)), text);
}

TEST(NumberForms, SingleForm) {
  // At most seven significant digits are kept, so 10000000 with its eight takes the exponent form,
  // while .0000001 still fits in seven decimals. A half rounds up: 12345665 gives 1.234567E+07.
  // Rounding can also carry through all the digits, as 0.0099999998 becoming .01 shows.
  const std::pair<float, const char*> cases[] = {
      {20.0f, " 20 "},
      {12.5f, " 12.5 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {0.0f, " 0 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {10000000.0f, " 1E+07 "},
      {0.0000001f, " .0000001 "},
      {0.00000012f, " 1.2E-07 "},
      {-6.0f, "-6 "},
      {9999999.5f, " 1E+07 "},
      {12345665.0f, " 1.234567E+07 "},
      {1.0f / 3.0f, " .3333333 "},
      {-1.5e-10f, "-1.5E-10 "},
      {3.4028235e38f, " 3.402823E+38 "},
      {-1.4e-45f, "-1.401298E-45 "},
      {0.009999999776482582f, " .01 "},
      {-0.0f, " 0 "}};  // the first carries into a new digit
  for (const auto& [value, text] : cases) EXPECT_EQ(singleForm(value), text) << value;
}

// Values that are not finite never reach a save in play, yet the writer gives each a form.
TEST(NumberForms, SingleFormOfValuesThatAreNotFinite) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  // Infinity keeps its sign, but a NaN is written without one even when its sign is set.
  const std::pair<float, const char*> cases[] = {
      {kInf, " inf "},
      {-kInf, "-inf "},
      {kNan, " nan "},
      {-kNan, " nan "},
      {std::numeric_limits<float>::signaling_NaN(), " nan "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(singleForm(value), text) << value;
}

}  // namespace
