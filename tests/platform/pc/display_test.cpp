// SPDX-License-Identifier: MIT
// What marks the display changed, and what a wipe shows first: the frames a host is handed.
#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "platform/pc/machine.h"
#include "support/start_machine.h"

namespace {

// Checks what changes two counters of Display, version() and contentVersion(), and which frames a
// host receives. The first test runs a table: each case makes its change on a new Display, and
// both counters are compared with their values from just before it. The Wipes tests draw through
// the console functions on a started machine and count the frames its host has recorded. They
// expect a clear or a mode switch to hand over the old screen before losing it, but only when it
// holds something no frame has carried.
struct Change {
  const char* name;
  bool cursorShown;  // before the change
  std::function<void(Display&)> change;
  bool seen;     // marks the display changed
  bool content;  // changes what a wipe would lose
};

TEST(DisplayChanges, EveryChangeThePlayerSeesMarksTheDisplay) {
  const std::vector<Change> cases = {
      {"a cursor move while shown", true, [](Display& d) { d.setCursor(3, 4); }, true, false},
      {"a cursor move while hidden", false, [](Display& d) { d.setCursor(3, 4); }, false, false},
      {"a cursor move to where it stands", true, [](Display& d) { d.setCursor(1, 1); }, false,
       false},
      {"showing the cursor", false, [](Display& d) { d.showCursor(true); }, true, false},
      {"hiding the cursor", true, [](Display& d) { d.showCursor(false); }, true, false},
      {"the wrap pending", true, [](Display& d) { d.setWrapPending(true); }, false, false},
      {"the text colour under the shown cursor", true, [](Display& d) { d.setTextColour(3); }, true,
       false},
      {"the text colour with no cursor", false, [](Display& d) { d.setTextColour(3); }, false,
       false},
      {"a character", false, [](Display& d) { d.putChar(2, 2, 'x', 7); }, true, true},
      {"the same character again", false, [](Display& d) { d.putChar(1, 1, ' ', 0); }, false,
       false},
      {"a palette entry", false,
       [](Display& d) {
         d.setPaletteEntry(8, Rgb6{1, 2, 3});
       },
       true, true},
      {"a palette entry as it is", false, [](Display& d) { d.setPaletteEntry(8, d.palette()[8]); },
       false, false},
      {"a pixel", false, [](Display& d) { d.plotPixel(5, 5, 9); }, true, true},
      {"a scroll", false,
       [](Display& d) {
         d.putChar(2, 1, 'x', 7);
         d.scrollUp(1, 29);
       },
       true, true},
      {"a clear", false,
       [](Display& d) {
         d.plotPixel(5, 5, 9);
         d.clearRows(1, 1);
       },
       true, true},
      {"a clear of empty rows", false, [](Display& d) { d.clearRows(1, 30); }, false, false},
      {"a mode switch", false, [](Display& d) { d.setMode(DisplayMode::Vga13); }, true, true},
      {"the mode in effect", false, [](Display& d) { d.setMode(DisplayMode::Vga12); }, false,
       false},
  };
  // Every case gets its own Display, so no change leaks into the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Display d;
    d.setMode(DisplayMode::Vga12);
    d.showCursor(c.cursorShown);
    // Both counters are read after the mode and cursor are set, so that the preparation itself is
    // not taken for the change.
    const auto version = d.version();
    const auto content = d.contentVersion();
    c.change(d);
    // Only a difference counts, not its size: a case such as the scroll makes several calls and
    // may move a counter more than once.
    EXPECT_EQ(d.version() != version, c.seen);
    EXPECT_EQ(d.contentVersion() != content, c.content);
  }
}

struct Wipes : ::testing::Test {
  ScriptedHost host;
  void SetUp() override { start(); }
  // A machine anew on a host anew, in mode 12h.
  void start() {
    // A new host drops the frames recorded so far, so a test that calls start() again counts from
    // zero.
    host = ScriptedHost{};
    startMachine(host);
    // The mode is set on the display itself. Going through pc().setMode would be a wipe, which can
    // hand over a frame.
    pc().display.setMode(DisplayMode::Vga12);
  }
  std::size_t frames() const { return host.frames().size(); }
};

TEST_F(Wipes, AClearFirstShowsWhatNoFrameHasCarried) {
  writeLine("drawn, never polled");
  clearScreen();
  ASSERT_EQ(frames(), 1u);
  EXPECT_EQ(host.frames()[0].text(), "drawn, never polled\n");
  // The screen is blank by now and a cursor move is not content, so neither clear adds a frame.
  clearScreen();
  moveCursor(5, 5);
  clearScreen();
  EXPECT_EQ(frames(), 1u) << "nothing new to lose: no frame";
}

TEST_F(Wipes, PowerOnsFirstFrameIsTheFirstScreenDrawn) {
  // Replaces the machine SetUp left in mode 12h, as this test needs one that has had no mode
  // switch yet.
  host = ScriptedHost{};
  startMachine(host);
  // The empty text screen of a PC just switched on is nothing a mode switch could lose.
  pc().setMode(DisplayMode::Vga13);
  writeText("QVR");
  host.idle(1);
  pollKey();
  ASSERT_EQ(frames(), 1u);
  EXPECT_EQ(host.frames()[0].mode, DisplayMode::Vga13);
  EXPECT_EQ(host.frames()[0].text(), "QVR\n");
}

// The frame still reports mode 12h, so it must be taken before the switch takes effect.
TEST_F(Wipes, AModeSwitchFirstShowsWhatNoFrameHasCarried) {
  writeText("None");
  pc().setMode(DisplayMode::Vga13);
  ASSERT_EQ(frames(), 1u);
  EXPECT_EQ(host.frames()[0].text(), "None\n");
  EXPECT_EQ(host.frames()[0].mode, DisplayMode::Vga12);
}

TEST_F(Wipes, ScrollingAndWritingShowNothingByThemselves) {
  // Mode 12h has 30 rows, so 100 lines scroll most of the text away unseen.
  for (int i = 0; i < 100; ++i) writeLine("qZK");
  setTextColor(3);
  EXPECT_EQ(frames(), 0u) << "frames come at polls, waits and wipes only";
}

TEST_F(Wipes, AScreenShownAtAPollIsNotShownAgainByTheWipe) {
  const auto clear = [] { clearScreen(); };
  const auto modeSwitch = [] { pc().setMode(DisplayMode::Vga13); };
  const struct {
    const char* name;
    std::function<void()> between;  // after the poll that shows the screen
    std::function<void()> wipe;
    // The total with the poll's own frame: 1 means the wipe added none, 2 that it added one.
    std::size_t frames;
  } cases[] = {
      {"a clear", [] {}, clear, 1},
      // The cursor is no part of what a wipe loses.
      {"a clear after a cursor move", [] { moveCursor(5, 5); }, clear, 1},
      {"a mode switch after a cursor move", [] { moveCursor(5, 5); }, modeSwitch, 1},
      {"a clear after a character", [] { writeText("x"); }, clear, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    host.idle(1);
    // With the cursor shown, a move does change version(), so these cases prove that the wipe goes
    // by content alone.
    pc().display.showCursor(true);
    writeLine("menu");
    pollKey();
    ASSERT_EQ(frames(), 1u);
    c.between();
    c.wipe();
    EXPECT_EQ(frames(), c.frames);
  }
}

}  // namespace
