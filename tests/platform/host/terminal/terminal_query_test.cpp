// SPDX-License-Identifier: MIT
// The terminal's answers to the start-up query: what they tell, and that nothing of them is
// typed, however the reads cut them, however long the pauses between the pieces, whatever is
// typed between them and whatever a hostile terminal puts in them.
#include <gtest/gtest.h>

#include "platform/host/terminal/terminal_query.h"

namespace {

using Clock = KeyInput::Clock;
using std::chrono::milliseconds;

struct Case {
  const char* name;
  std::string bytes;  // what the terminal sent while it was asked
  bool kitty;
  bool sixel;
  int cellWidth;
  int cellHeight;
  bool answered;
  std::vector<std::string> typed;  // the keys that reach the game
};

const std::string kAttributes = "\x1b[?62;4c";

const Case kCases[] = {
    {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", false, true, 0, 0, true, {}},
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true, false, 9, 18, true, {}},
    {"tmux", "\x1b[?1;2c", false, false, 0, 0, true, {}},
    {"a refusal of the image query",
     "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c",
     false,
     true,
     0,
     0,
     true,
     {}},
    {"keys typed between the answers",
     "a\x1b[6;20;10tb\x1b[A\x1b[?62;4cc",
     false,
     true,
     10,
     20,
     true,
     {"a", "b", keys::kUp, "c"}},
    {"a key that looks like a feature", "4\x1b[?1;2c", false, false, 0, 0, true, {"4"}},
    {"no answer yet", "xy", false, false, 0, 0, false, {"x", "y"}},
    {"the smallest cells there are", "\x1b[6;8;4t" + kAttributes, false, true, 4, 8, true, {}},
    {"the largest cells there are", "\x1b[6;128;64t" + kAttributes, false, true, 64, 128, true, {}},
    // What no real terminal answers is no answer.
    {"cells of 1000", "\x1b[6;1000;1000t" + kAttributes, false, true, 0, 0, true, {}},
    {"cells of 9999", "\x1b[6;9999;9999t" + kAttributes, false, true, 0, 0, true, {}},
    {"cells of 65535", "\x1b[6;65535;65535t" + kAttributes, false, true, 0, 0, true, {}},
    {"cells of 200 x 100", "\x1b[6;100;200t" + kAttributes, false, true, 0, 0, true, {}},
    {"cells too small", "\x1b[6;7;3t" + kAttributes, false, true, 0, 0, true, {}},
    {"a negative cell size", "\x1b[6;-16;-8t" + kAttributes, false, true, 0, 0, true, {}},
    {"an absurd number",
     "\x1b[6;99999999999999999999;8t" + kAttributes,
     false,
     true,
     0,
     0,
     true,
     {}},
    {"8-bit CSI",
     "\x9b"
     "6;16;8t\x9b?62;4c",
     false,
     true,
     8,
     16,
     true,
     {}},
    {"8-bit CSI in UTF-8",
     "\xc2\x9b"
     "6;16;8t\xc2\x9b?62;4c",
     false,
     true,
     8,
     16,
     true,
     {}},
    {"8-bit CSI with absurd cells",
     "\x9b"
     "6;1000;1000t\x9b?62;4c",
     false,
     true,
     0,
     0,
     true,
     {}},
    {"an unterminated image reply of 2 MB",
     "\x1b_G" + std::string(2 << 20, 'A') + kAttributes,
     false,
     true,
     0,
     0,
     true,
     {}},
};

// The keys and what was learned from bytes read in pieces of `cut` bytes, each `pause` after the
// one before, while the answers are awaited; then the wait for them ends.
struct Read {
  TerminalGraphics learned;
  std::vector<std::string> typed;
};
Read readAnswers(const std::string& bytes, std::size_t cut, milliseconds pause) {
  KeyInput input;
  input.awaitAnswers(true);
  Keyboard keyboard;
  Read read;
  auto t = Clock::now();
  for (std::size_t at = 0; at < bytes.size(); at += cut) {
    input.add(std::string_view(bytes).substr(at, cut), t);
    // At once, and once the pause has let the Escape wait pass.
    takeAnswers(input.decodeInto(keyboard, t).skipped, read.learned);
    t += pause;
    takeAnswers(input.decodeInto(keyboard, t).skipped, read.learned);
  }
  input.awaitAnswers(false);
  input.decodeInto(keyboard, t + KeyInput::kEscapeWait);
  while (!keyboard.empty()) read.typed.push_back(keyboard.pop().text);
  return read;
}

TEST(TerminalQuery, AnswersAreTakenAndTypedBytesKeptInTheirOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Whole, then cut into reads of every length from one byte up (a long answer in fewer).
    std::vector<std::size_t> cuts{c.bytes.size()};
    if (c.bytes.size() > 1000)
      cuts.insert(cuts.end(), {4095, 4097, 65536});
    else
      for (std::size_t cut = c.bytes.size() - 1; cut >= 1; --cut) cuts.push_back(cut);
    // Read at once, and with pauses of a slow link between the pieces. Keys typed amid answers
    // so cut are keys (an Escape alone, then a pause, is the typist's), and so is an Escape
    // alone at the start of it all: those are read at once only.
    for (const milliseconds pause : {milliseconds(1), milliseconds(150)}) {
      const bool slow = pause > KeyInput::kEscapeWait;
      if (slow && !c.typed.empty()) continue;
      for (const std::size_t cut : cuts) {
        if (slow && cut < 2) continue;
        SCOPED_TRACE(testing::Message() << cut << " bytes a read, " << pause.count() << " ms");
        const Read read = readAnswers(c.bytes, cut, pause);
        EXPECT_EQ(read.learned.kitty, c.kitty);
        EXPECT_EQ(read.learned.sixel, c.sixel);
        EXPECT_EQ(read.learned.cellWidth, c.cellWidth);
        EXPECT_EQ(read.learned.cellHeight, c.cellHeight);
        EXPECT_EQ(read.learned.answered, c.answered);
        EXPECT_EQ(read.typed, c.typed);
      }
    }
  }
}

TEST(TerminalQuery, ATypistsEscapeIsAKeyAfterTheEscapeWaitWhileAnswersAreAwaited) {
  KeyInput input;
  input.awaitAnswers(true);
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\x1b", t0);
  input.decodeInto(keyboard, t0 + KeyInput::kEscapeWait);
  ASSERT_EQ(keyboard.size(), 1u);
  EXPECT_EQ(keyboard.pop().text, "\x1b");
  // An answer broken off asks for no wake-up: it waits for its rest.
  input.add("\x1b[?62;", t0 + milliseconds(100));
  input.decodeInto(keyboard, t0 + milliseconds(200));
  EXPECT_FALSE(input.deadline());
  EXPECT_TRUE(keyboard.empty());
}

TEST(TerminalQuery, TheQueryAsksTheDeviceAttributesLast) {
  const std::string withKitty = graphicsQuery(true);
  EXPECT_EQ(withKitty.find("\x1b_G"), 0u);
  EXPECT_NE(withKitty.find("a=q"), std::string::npos);
  EXPECT_NE(withKitty.find("\x1b[16t"), std::string::npos);
  EXPECT_EQ(withKitty.rfind("\x1b[c"), withKitty.size() - 3);
  EXPECT_EQ(graphicsQuery(false), "\x1b[16t\x1b[c");
}

}  // namespace
