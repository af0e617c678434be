// SPDX-License-Identifier: MIT
// The picture a pixel host keeps blinking: drawn when presented, redrawn where it blinks when the
// refresh moves the blinking on, and how long a host may sleep meanwhile.
#include "platform/shared/blinking_frame.h"

#include <gtest/gtest.h>

#include <thread>

using std::chrono::milliseconds;

TEST(BlinkingFrame, AShownCursorBlinksWhereItIs) {
  Display d;
  d.showCursor(true);
  BlinkingFrame picture;
  EXPECT_FALSE(picture.presented());
  picture.present(d);
  ASSERT_TRUE(picture.presented());
  // Whatever the phase at this moment, the picture is the display at one of them.
  Frame lit;
  Frame dark;
  renderFrame(d, {true, true}, lit);
  renderFrame(d, {false, true}, dark);
  const Frame first = picture.frame();
  EXPECT_TRUE(first == lit || first == dark);
  // A sleep never lasts past the cursor's next turn (8 frames of 70 Hz), nor below a millisecond.
  EXPECT_LE(picture.sleepAtMost(milliseconds(1000)), milliseconds(115));
  EXPECT_GE(picture.sleepAtMost(milliseconds(1000)), milliseconds(1));
  EXPECT_EQ(picture.sleepAtMost(milliseconds(0)), milliseconds(0));

  // Sleeping as long as it allows, the host finds the cursor turned: only its cell at the top
  // left, 8x16 pixels, is drawn again. (A busy machine may oversleep a turn: look a few times.)
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool turned = false;
  while (!turned && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(picture.sleepAtMost(milliseconds(1000)) + milliseconds(1));
    const Region redrawn = picture.advance();
    if (redrawn.empty()) continue;
    EXPECT_EQ(redrawn, (Region{0, 0, 8, 16}));
    EXPECT_TRUE(picture.frame() == lit || picture.frame() == dark);
    turned = !(picture.frame() == first);
  }
  EXPECT_TRUE(turned);
}

TEST(BlinkingFrame, NothingBlinkingNeverWakesAHost) {
  Display d;
  d.showCursor(false);
  BlinkingFrame picture;
  picture.present(d);
  Frame want;
  renderFrame(d, {}, want);
  EXPECT_TRUE(picture.frame() == want);
  EXPECT_EQ(picture.sleepAtMost(milliseconds(5000)), milliseconds(5000));
  EXPECT_TRUE(picture.advance().empty());
}
