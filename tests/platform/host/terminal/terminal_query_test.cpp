// SPDX-License-Identifier: MIT
// The terminal's answers to the start-up query: what they tell, and that nothing of them is
// typed, however the reads cut them and whatever is typed between them.
#include <gtest/gtest.h>

#include "platform/host/terminal/terminal_query.h"

namespace {

struct Case {
  const char* name;
  std::string bytes;  // what the terminal sent while it was asked
  bool kitty;
  bool sixel;
  int cellWidth;
  int cellHeight;
  bool answered;
  std::string typed;  // what reaches the keys
};

const Case kCases[] = {
    {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", false, true, 0, 0, true, ""},
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", true, false, 9, 18, true, ""},
    {"tmux", "\x1b[?1;2c", false, false, 0, 0, true, ""},
    {"a refusal of the image query", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", false, true, 0,
     0, true, ""},
    {"keys typed between the answers", "a\x1b[6;20;10tb\x1b[A\x1b[?62;4cc", false, true, 10, 20,
     true, "ab\x1b[Ac"},
    {"a key that looks like a feature", "4\x1b[?1;2c", false, false, 0, 0, true, "4"},
    {"no answer yet", "xy", false, false, 0, 0, false, "xy"},
};

TEST(TerminalQuery, AnswersAreTakenAndTypedBytesKeptInTheirOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Whole, then cut into reads of every length from one byte up.
    for (std::size_t cut = c.bytes.size(); cut >= 1; --cut) {
      SCOPED_TRACE(cut);
      TerminalGraphics learned;
      std::string pending;
      std::string typed;
      for (std::size_t at = 0; at < c.bytes.size(); at += cut) {
        pending += c.bytes.substr(at, cut);
        takeAnswers(pending, false, learned, typed);
      }
      takeAnswers(pending, true, learned, typed);
      EXPECT_EQ(learned.kitty, c.kitty);
      EXPECT_EQ(learned.sixel, c.sixel);
      EXPECT_EQ(learned.cellWidth, c.cellWidth);
      EXPECT_EQ(learned.cellHeight, c.cellHeight);
      EXPECT_EQ(learned.answered, c.answered);
      EXPECT_EQ(typed, c.typed);
      EXPECT_EQ(pending, "");
    }
  }
}

TEST(TerminalQuery, AnAnswerBrokenOffWaitsForItsEnd) {
  TerminalGraphics learned;
  std::string pending = "\x1b[?62;";
  std::string typed;
  takeAnswers(pending, false, learned, typed);
  EXPECT_EQ(pending, "\x1b[?62;");
  EXPECT_EQ(typed, "");
  EXPECT_FALSE(learned.answered);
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
