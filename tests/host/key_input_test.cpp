// The Escape wait: a lone Escape becomes a key only once no sequence follows it in time.
#include <gtest/gtest.h>

#include "platform/host/terminal/key_input.h"

namespace {

using Clock = KeyInput::Clock;
using std::chrono::milliseconds;

// Pops until the keyboard is empty, so the texts come in typing order and a second call in a row
// returns nothing.
std::vector<std::string> drain(Keyboard& keyboard) {
  std::vector<std::string> texts;
  while (!keyboard.empty()) texts.push_back(keyboard.pop().text);
  return texts;
}

TEST(KeyInput, LoneEscapeWaitsThenBecomesAKey) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\x1b", t0);
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(5)).keys, 0);
  ASSERT_TRUE(input.deadline());
  EXPECT_EQ(*input.deadline(), t0 + KeyInput::kEscapeWait);
  // The wait is over exactly at the deadline, not only after it.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + KeyInput::kEscapeWait).keys, 1);
  EXPECT_EQ(drain(keyboard), std::vector<std::string>{"\x1b"});
  EXPECT_FALSE(input.deadline());
}

TEST(KeyInput, SequenceSplitAcrossReadsIsOneKey) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("ab\x1b[1;", t0);
  // Only a and b are complete here; the unfinished sequence stays in input until the next read
  // brings its end.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(3)).keys, 2);
  input.add("5C\x1b", t0 + milliseconds(10));
  // The wait counts from the last byte that came.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(30)).keys, 1);
  // The last Escape came at 10 ms. At 30 ms it has waited 20 ms and is still held; at 40 ms it has
  // waited 30 ms and becomes a key.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(40)).keys, 1);
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"a", "b", keys::kCtrlRight, "\x1b"}));
}

TEST(KeyInput, EscapeThenSlowBracketAreTwoKeys) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\x1b[", t0);
  // Nothing completes the sequence within the wait, so the held bytes are given out as separate
  // keys.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(30)).keys, 2);
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"\x1b", "["}));
}

TEST(KeyInput, RefusedAndSkippedBytesGiveNoKeys) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\xE2\x82\xAC" "x\x1b[I\xC3\xA9", t0);
  const KeyInput::Taken taken = input.decodeInto(keyboard, t0);
  EXPECT_EQ(taken.keys, 2);
  EXPECT_EQ(taken.refused, 1);
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"x", "\x82"}));
}

TEST(KeyInput, PastedBurstIsTakenWhole) {
  KeyInput input;
  Keyboard keyboard;
  const std::string burst(5000, 'k');
  input.add(burst, Clock::now());
  EXPECT_EQ(input.decodeInto(keyboard, Clock::now()).keys, 5000);
  EXPECT_EQ(keyboard.size(), 5000u);
}

}  // namespace
