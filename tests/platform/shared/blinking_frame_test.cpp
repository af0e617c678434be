// SPDX-License-Identifier: MIT
// The picture a pixel host keeps blinking: drawn when presented, redrawn where it blinks when the
// refresh moves the blinking on, how long a host may sleep meanwhile, and the hosts' wait that
// keeps it blinking; all by a clock the test moves.
#include "platform/shared/blinking_frame.h"

#include <gtest/gtest.h>

#include <vector>

using std::chrono::microseconds;
using std::chrono::milliseconds;

namespace {

// A host's clock that moves only when told.
struct TestClock {
  BlinkingFrame::TimePoint time{std::chrono::hours(1)};
  BlinkingFrame::Clock clock() {
    return [this] { return time; };
  }
};

}  // namespace

TEST(BlinkingFrame, AShownCursorTurnsAtTheVgasRateWhereItIs) {
  TestClock host;
  Display d;
  d.showCursor(true);
  BlinkingFrame picture(host.clock());
  EXPECT_FALSE(picture.presented());
  picture.present(d);
  ASSERT_TRUE(picture.presented());
  Frame lit;
  Frame dark;
  renderFrame(d, {true, true}, lit);
  renderFrame(d, {false, true}, dark);
  // At power-on the cursor is lit; it turns every 8 frames of the 70 Hz refresh, at the first
  // whole millisecond of frames 8, 16, ... (115 ms, 229 ms, ...).
  EXPECT_TRUE(picture.frame() == lit);
  EXPECT_EQ(picture.sleepAtMost(milliseconds(1000)), milliseconds(115));
  EXPECT_EQ(picture.sleepAtMost(milliseconds(40)), milliseconds(40));
  EXPECT_EQ(picture.sleepAtMost(milliseconds(0)), milliseconds(0));
  host.time += milliseconds(114);
  EXPECT_TRUE(picture.advance().empty());
  EXPECT_EQ(picture.sleepAtMost(milliseconds(1000)), milliseconds(1));
  host.time += milliseconds(1);
  // Only its cell at the top left, 8x16 pixels, is drawn again.
  EXPECT_EQ(picture.advance(), (Region{0, 0, 8, 16}));
  EXPECT_TRUE(picture.frame() == dark);
  EXPECT_TRUE(picture.advance().empty());
  host.time += milliseconds(114);
  EXPECT_EQ(picture.advance(), (Region{0, 0, 8, 16}));
  EXPECT_TRUE(picture.frame() == lit);
}

TEST(BlinkingFrame, NothingBlinkingNeverWakesAHost) {
  TestClock host;
  Display d;
  d.showCursor(false);
  BlinkingFrame picture(host.clock());
  picture.present(d);
  Frame want;
  renderFrame(d, {}, want);
  EXPECT_TRUE(picture.frame() == want);
  EXPECT_EQ(picture.sleepAtMost(milliseconds(5000)), milliseconds(5000));
  host.time += milliseconds(5000);
  EXPECT_TRUE(picture.advance().empty());
}

// The hosts' wait: each row is a wait and how the host's sleeps go; out come the sleeps asked
// for and the regions shown after each.
TEST(BlinkingFrame, AHostsWaitSleepsUntilEachTurnAndEndsAtItsDeadlineOrWhatCame) {
  struct Case {
    const char* what;
    bool cursor;
    microseconds wait;
    int cameInRound;  // the round whose sleep brings what the host waits for; 0: none
    std::vector<int> sleeps;
    std::vector<bool> drewCursor;
  };
  const Case cases[] = {
      {"nothing blinks: one sleep to the deadline", false, milliseconds(300), 0, {300}, {false}},
      {"the cursor: a sleep to each of its turns",
       true,
       milliseconds(300),
       0,
       {115, 114, 71},
       {true, true, false}},
      {"what came ends the wait", true, milliseconds(300), 2, {115, 114}, {true, true}},
      {"a part of a millisecond left is slept, not dropped",
       false,
       microseconds(500),
       0,
       {1},
       {false}},
      {"no time: one round that only looks", true, milliseconds(0), 0, {0}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestClock host;
    Display d;
    d.showCursor(c.cursor);
    BlinkingFrame picture(host.clock());
    picture.present(d);
    std::vector<int> sleeps;
    std::vector<bool> drewCursor;
    sleepBlinking(
        picture, host.time + c.wait,
        [&](milliseconds ms) {
          sleeps.push_back(static_cast<int>(ms.count()));
          host.time += ms;
          return static_cast<int>(sleeps.size()) == c.cameInRound;
        },
        [&](Region shown) {
          drewCursor.push_back(shown == Region{0, 0, 8, 16});
        });
    EXPECT_EQ(sleeps, c.sleeps);
    EXPECT_EQ(drewCursor, c.drewCursor);
  }
}

// A host that draws the cursor itself (the page) and blinks it gets frames without it, the
// cursor to draw, and no wake and no frame for the cursor's turns; blinking text still wakes it
// and redraws the frame.
TEST(BlinkingFrame, AHostThatDrawsTheCursorGetsNoFrameForItsBlink) {
  TestClock host;
  Display d;
  d.showCursor(true);
  BlinkingFrame picture(host.clock(), CursorDrawing::ByHost);
  picture.present(d);
  Frame withoutCursor;
  renderFrame(d, {false, true}, withoutCursor);
  EXPECT_TRUE(picture.frame() == withoutCursor);
  const CursorMark mark = cursorMark(d);
  EXPECT_EQ(mark.underline, (Region{0, 14, 8, 2}));
  EXPECT_EQ(picture.cursor(), mark);
  EXPECT_EQ(picture.sleepAtMost(milliseconds(5000)), milliseconds(5000));
  host.time += milliseconds(115);
  EXPECT_TRUE(picture.advance().empty());
  EXPECT_EQ(picture.sincePowerOn(), milliseconds(115));

  d.putChar(3, 5, 'A', 16 + 14);  // a blinking yellow A
  picture.present(d);
  EXPECT_EQ(picture.sleepAtMost(milliseconds(5000)), milliseconds(114));
  // 229 ms: the blinking text goes dark, which redraws the frame, still without the cursor.
  host.time += milliseconds(114);
  EXPECT_FALSE(picture.advance().empty());
  Frame textDark;
  renderFrame(d, {false, false}, textDark);
  EXPECT_TRUE(picture.frame() == textDark);
}

TEST(BlinkingFrame, OnAScreenWithoutBlinkingTextOnlyTheCursorsTurnsRedraw) {
  TestClock host;
  Display d;
  d.showCursor(true);
  for (const CursorDrawing drawing : {CursorDrawing::InFrame, CursorDrawing::ByHost}) {
    BlinkingFrame picture(host.clock(), drawing);
    picture.present(d);
    int redrawn = 0;
    for (int turn = 0; turn < 8; ++turn) {
      host.time += picture.sleepAtMost(milliseconds(1000));
      redrawn += picture.advance().empty() ? 0 : 1;
    }
    EXPECT_EQ(redrawn, drawing == CursorDrawing::InFrame ? 8 : 0);
  }
}
