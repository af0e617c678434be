// SPDX-License-Identifier: MIT
// The bytes sent to the terminal: whole frames, changed cells only, colours, the cursor.
#include <gtest/gtest.h>

#include "platform/host/terminal/screen_writer.h"

namespace {

constexpr const char* kBegin = "\x1b[?2026h";
constexpr const char* kEnd = "\x1b[?2026l";

// A frame as it is sent: small ones bare, larger ones wrapped so that the terminal shows them
// whole.
std::string frame(const std::string& body) {
  return body.size() > ScreenWriter::kUnwrappedFrameBytes ? kBegin + body + kEnd : body;
}

struct Writer : ::testing::Test {
  Display display;
  ScreenWriter writer{ColourDepth::basic16};
  TermScreen screen;

  std::string update(ColourDepth depth = ColourDepth::basic16) {
    composeScreen(display, depth, neededSize(display.mode()), screen);
    std::string out;
    writer.update(screen, out);
    return out;
  }
};

TEST_F(Writer, FirstFrameClearsInTheBackgroundAndDrawsWhatIsNotBlank) {
  display.putChar(1, 1, 'H', 7);
  display.putChar(1, 2, 'i', 7);
  display.putChar(3, 5, '!', 12);
  EXPECT_EQ(update(), frame("\x1b[0;40m\x1b[2J\x1b[1H\x1b[37mHi\x1b[3;5H\x1b[91m!"));
  EXPECT_EQ(update(), "");
}

TEST_F(Writer, EchoedCharacterSendsOnlyItsCellAndTheCursor) {
  display.putChar(10, 1, 'a', 7);
  display.setCursor(10, 2);
  display.showCursor(true);
  update();
  display.putChar(10, 2, 'b', 7);
  display.setCursor(10, 3);
  const std::string out = update();
  // The cursor already stands where the character goes and moves on with it; one byte goes
  // without the synchronized-output wrapper.
  EXPECT_EQ(out, "b");
  EXPECT_LE(out.size(), 32u);
  display.showCursor(false);
  EXPECT_EQ(update(), frame("\x1b[?25l"));
}

TEST_F(Writer, AWalkStepIsSentBareAndAPictureFrameWrapped) {
  display.setMode(DisplayMode::Vga12);
  display.putChar(12, 40, '0', 15);
  update();
  // The hero steps one column right: its old cell blanked, the hero drawn at the new one.
  display.putChar(12, 40, ' ', 15);
  display.putChar(12, 41, '0', 15);
  const std::string step = update();
  EXPECT_EQ(step, "\x1b[12;40H 0");
  EXPECT_EQ(step.find("\x1b[?2026"), std::string::npos);
  // A picture over the whole screen is one frame the terminal shows whole.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) display.plotPixel(x, y, static_cast<std::uint8_t>((x ^ y) & 15));
  const std::string picture = update();
  EXPECT_GT(picture.size(), ScreenWriter::kUnwrappedFrameBytes);
  EXPECT_EQ(picture.find(kBegin), 0u);
  EXPECT_EQ(picture.rfind(kEnd), picture.size() - std::string(kEnd).size());
}

TEST_F(Writer, ChangedColoursOnlyAndForwardMoves) {
  for (int c = 1; c <= 10; ++c) display.putChar(1, c, 'x', 7);
  update();
  display.putChar(1, 3, 'y', 7);
  display.putChar(1, 4, 'z', 14);
  display.putChar(1, 9, 'w', 14);
  EXPECT_EQ(update(), frame("\x1b[1;3Hy\x1b[93mz\x1b[4Cw"));
}

TEST_F(Writer, PaletteChangeRedrawsTheCellsOfThatColour) {
  display.setMode(DisplayMode::Vga12);
  display.putChar(1, 1, 'a', 3);
  display.putChar(1, 2, 'b', 4);
  update(ColourDepth::direct);
  display.setPaletteEntry(4, {0, 63, 0});
  std::string out;
  composeScreen(display, ColourDepth::direct, {80, 30}, screen);
  ScreenWriter direct{ColourDepth::direct};
  direct.update(screen, out);
  display.setPaletteEntry(4, {63, 0, 0});
  composeScreen(display, ColourDepth::direct, {80, 30}, screen);
  out.clear();
  direct.update(screen, out);
  EXPECT_EQ(out, frame("\x1b[1;2H\x1b[38;2;255;0;0mb"));
}

TEST_F(Writer, BlinkingTurnsOnAndOff) {
  display.putChar(1, 1, 'a', 7 + 16);
  display.putChar(1, 2, 'b', 7);
  EXPECT_EQ(update(), frame("\x1b[0;40m\x1b[2J\x1b[1H\x1b[5;37ma\x1b[25mb"));
}

TEST_F(Writer, InvalidateRedrawsEverythingAndSetsTheCursorAgain) {
  display.putChar(5, 5, 'q', 7);
  display.showCursor(true);
  update();
  writer.invalidate();
  const std::string out = update();
  EXPECT_EQ(out, frame("\x1b[0;40m\x1b[2J\x1b[5;5H\x1b[37mq\x1b[1H\x1b[?25h"));
}

TEST_F(Writer, FullTextScreenIsOneFrame) {
  display.setMode(DisplayMode::Vga12);
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c)
      display.putChar(r, c, static_cast<std::uint8_t>('A' + (r + c) % 26),
                      static_cast<std::uint8_t>(1 + (r * c) % 15));
  const std::string out = update(ColourDepth::direct);
  EXPECT_EQ(out.find(kBegin), 0u);
  EXPECT_EQ(out.rfind(kBegin), 0u);
  EXPECT_EQ(out.find(kEnd), out.size() - std::string(kEnd).size());
  // Every cell is there, each row reached by one move.
  std::size_t letters = 0;
  for (const char ch : out) letters += ch >= 'A' && ch <= 'Z';
  EXPECT_GE(letters, 2400u);
}

TEST_F(Writer, ModeChangeToAnotherSizeRedrawsWhole) {
  display.putChar(1, 1, 'a', 7);
  update();
  display.setMode(DisplayMode::Vga12);
  display.putChar(30, 80, 'z', 15);
  EXPECT_EQ(update(), frame("\x1b[0;40m\x1b[2J\x1b[30;80H\x1b[97mz"));
}

// Fills the upper and the lower half of the text cell (row, col) of mode 12h with pixels.
void paintCell(Display& d, int row, int col, std::uint8_t upper, std::uint8_t lower) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      d.plotPixel((col - 1) * 8 + x, (row - 1) * 16 + y, y < 8 ? upper : lower);
}

TEST_F(Writer, ColoursEitherSideOfEightTakeTheirOwnForms) {
  // Colours 0 to 7 are the terminal's 30-37 and 40-47, 8 to 15 its bright 90-97 and 100-107.
  const struct {
    std::uint8_t colour;
    const char* ink;
    const char* ground;
  } kColours[] = {{7, "37", "47"}, {8, "90", "100"}, {9, "94", "104"}, {15, "97", "107"}};
  for (const auto& c : kColours) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    display.setMode(DisplayMode::Text);
    display.setMode(DisplayMode::Vga12);
    ScreenWriter fresh{ColourDepth::basic16};
    composeScreen(display, ColourDepth::basic16, {80, 30}, screen);
    std::string out;
    fresh.update(screen, out);
    display.putChar(1, 1, 'x', c.colour);
    // A picture cell: the upper half in the colour, the lower half in another, as ink on ground.
    paintCell(display, 2, 1, c.colour == 7 ? 1 : 7, c.colour);
    composeScreen(display, ColourDepth::basic16, {80, 30}, screen);
    out.clear();
    fresh.update(screen, out);
    const std::string upper = c.colour == 7 ? "34" : "37";
    EXPECT_EQ(out, frame("\x1b[1H\x1b[" + std::string(c.ink) + "mx\x1b[2H\x1b[" + upper + ";" +
                         c.ground + "m\u2580"));
  }
}

TEST_F(Writer, AScrollBlanksThePixelsOfTheRowItVacates) {
  display.setMode(DisplayMode::Vga12);
  paintCell(display, 29, 1, 12, 12);
  update();
  display.scrollUp(1, 29);
  const std::string out = update();
  EXPECT_EQ(screen.at(27, 0).background, screen.at(27, 0).foreground);
  EXPECT_NE(screen.at(27, 0), screen.at(28, 0)) << "the picture cell moved up a row";
  EXPECT_EQ(screen.at(28, 0), screen.at(0, 0)) << "the vacated row is blank";
  EXPECT_NE(out.find("\x1b[28H"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[29H"), std::string::npos) << out;
}

}  // namespace
