// SPDX-License-Identifier: MIT
// readLine: the editor keys, the 255-character limit, field reading and "Redo from start".
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/field.h"
#include "platform/files/printable.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "support/start_machine.h"

namespace {

// Drives the line editor and the key calls with scripted keys and checks the value returned, the
// screen, the cursor and the beeps. A typed line passes through two stages: the editor builds the
// text key by key, then the text is read as a single field, which trims blanks, takes off quotes
// and may refuse it. The first test checks the field stage alone; the readLine tests see both.
TEST(ReadField, OneFieldPerLine) {
  // No value means the line is not exactly one field: it has a comma outside quotes, or something
  // after the closing quote. A quote left open runs to the end of the line.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"  1  ", "1"},
      {"", ""},
      {"   ", ""},
      {"\t x y \t", "x y \t"},  // trailing tabs stay; only blanks are trimmed
      {"a,b", std::nullopt},
      {"a,", std::nullopt},
      {",", std::nullopt},
      {"\"a,b\"", "a,b"},
      {"  \" a \"  ", " a "},
      {"\"open", "open"},
      {"\"a\"b", std::nullopt},
      {"\"a\",", std::nullopt},
      {"\"\"", ""},
  };
  for (const auto& [line, field] : cases)
    EXPECT_EQ(readField(line), field) << "line [" << line << "]";
}

// The result is what readLine returns after field reading, not the raw text. Cases whose blanks
// matter therefore start with a quote, which keeps the blanks and is itself dropped.
struct Editing {
  const char* name;
  std::vector<std::string> keys;  // each one key; Enter is added at the end
  const char* result;
};

// Queues the keys and Enter before the machine starts, then reads one line. The host belongs to
// the caller, so its beeps can still be counted afterwards.
std::string edit(const std::vector<std::string>& keyList, ScriptedHost& host) {
  for (const auto& k : keyList) host.key(k);
  host.key("\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  return readLine("", false);
}

TEST(ReadLine, EditorKeys) {
  using namespace keys;
  const std::string bs = "\b", esc = "\x1b", tab = "\t";
  // The tab cases count the opening quote as a character. A quote and "a" make 2, so the tab
  // writes 6 blanks to reach 8; a quote alone gets 7; a quote and seven x's already make 8, so the
  // tab writes 8 more to reach 16.
  const std::vector<Editing> cases = {
      {"overwrite mode replaces", {"a", "b", "c", kHome, "X"}, "Xbc"},
      {"insert mode inserts", {"a", "b", "c", kHome, kInsert, "X"}, "Xabc"},
      {"backspace deletes before", {"a", "b", "c", bs}, "ab"},
      {"backspace at the start deletes under", {"a", "b", kHome, bs}, "b"},
      {"delete deletes under", {"a", "b", "c", kLeft, kLeft, kDelete}, "ac"},
      {"right at the end adds a blank", {"\"", "a", kRight, kRight, "b"}, "a  b"},
      {"left and right move", {"a", "c", kLeft, kInsert, "b", kRight, "d"}, "abcd"},
      {"end goes to the end", {"a", "b", kHome, kEnd, "c"}, "abc"},
      {"ctrl+end deletes to the end", {"a", "b", "c", "d", kLeft, kLeft, kCtrlEnd}, "ab"},
      {"escape deletes the whole text", {"a", "b", esc}, ""},
      {"escape then more typing", {"a", "b", esc, "c"}, "c"},
      {"ctrl+left to previous word", {"a", "b", " ", "c", "d", kCtrlLeft, kInsert, "X"}, "ab Xcd"},
      {"ctrl+left twice", {"a", "b", " ", "c", "d", kCtrlLeft, kCtrlLeft, kInsert, "X"}, "Xab cd"},
      {"ctrl+right to next word",
       {"a", "b", " ", " ", "c", kHome, kCtrlRight, kInsert, "X"},
       "ab  Xc"},
      {"tab to the next multiple of 8", {"\"", "a", tab, "b"}, "a      b"},
      {"tab from position 1 writes 7", {"\"", tab, "b"}, "       b"},
      {"tab at a multiple writes 8",
       {"\"", "x", "x", "x", "x", "x", "x", "x", tab, "b"},
       "xxxxxxx        b"},
      {"up and down do nothing", {"a", kUp, kDown, "b"}, "ab"},
      {"quoted text keeps its comma", {"\"", "a", ",", "b", "\""}, "a,b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost host;
    EXPECT_EQ(edit(c.keys, host), c.result);
  }
}

TEST(ReadLine, RefusedKeysBeep) {
  ScriptedHost host;
  EXPECT_EQ(edit({"a", keys::kUp, keys::kDown, "\x01", "b"}, host), "ab");
  // One beep each for Up, Down and the control character.
  EXPECT_EQ(host.beeps(), 3);
}

TEST(ReadLine, LimitOf255Characters) {
  ScriptedHost host;
  std::vector<std::string> many(260, "x");
  EXPECT_EQ(edit(many, host), std::string(255, 'x'));
  // The five keys past 255 are dropped with a beep each, yet Enter still ends the line.
  EXPECT_EQ(host.beeps(), 5);

  // Overwriting inside a full text is allowed; inserting is not.
  ScriptedHost host2;
  std::vector<std::string> full(255, "x");
  // The "y" replaces the first x, so the length stays 255; the "z" would make it 256 and is
  // refused with the one beep.
  full.insert(full.end(), {keys::kHome, "y", keys::kInsert, "z"});
  EXPECT_EQ(edit(full, host2), "y" + std::string(254, 'x'));
  EXPECT_EQ(host2.beeps(), 1);
}

TEST(ReadLine, EchoAndLineEndAfterEnter) {
  ScriptedHost host;
  host.type("  1  \r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  writeText("(?)");
  EXPECT_EQ(readLine("", false), "1");
  // The echo keeps the leading blanks as typed, though the value returned has lost them.
  EXPECT_EQ(screenRows(pc().display)[0], "(?)  1");
  EXPECT_EQ(pc().display.cursorRow(), 2);
  EXPECT_EQ(pc().display.cursorCol(), 1);
  EXPECT_FALSE(pc().display.cursorShown());
}

TEST(ReadLine, PromptAndQuestionMark) {
  ScriptedHost host;
  host.type("yes\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  EXPECT_EQ(readLine("(?)", true), "yes");
  EXPECT_EQ(screenRows(pc().display)[0], "(?)? yes");
}

TEST(ReadLine, RedoFromStartAsksAgainBelow) {
  ScriptedHost host;
  // The bare comma makes the first answer more than one field, so it is thrown away and the prompt
  // is written again for the second.
  host.type("a,b\r").type("ok\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  EXPECT_EQ(readLine("(?)", false), "ok");
  const auto rows = screenRows(pc().display);
  EXPECT_EQ(rows[0], "(?)a,b");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "Redo from start");
  EXPECT_EQ(rows[3], "(?)ok");
}

TEST(ReadLine, LongLineWrapsAndScrollsTheWindow) {
  ScriptedHost host;
  host.type(std::string(100, 'w') + "\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  // The text starts on the last row of the window. Its 100 characters fill 80 columns and run 20
  // into a further row, which forces the first scroll.
  moveCursor(29, 1);
  EXPECT_EQ(readLine("", false), std::string(100, 'w'));
  const auto rows = screenRows(pc().display);
  // The line took rows 28 and 29; the line end after Enter scrolled it up once more.
  EXPECT_EQ(rows[26], std::string(80, 'w'));
  EXPECT_EQ(rows[27], std::string(20, 'w'));
  EXPECT_EQ(rows[28], "");
  EXPECT_EQ(pc().display.cursorRow(), 29);
  EXPECT_EQ(pc().display.cursorCol(), 1);
}

TEST(ReadLine, ExactlyOneRowOfTextTakesOneRow) {
  ScriptedHost host;
  host.type(std::string(80, 'q') + "\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  readLine("", false);
  // The 80th character fills the row, and Enter must not add a second line end: that would leave
  // the cursor on row 3.
  EXPECT_EQ(pc().display.cursorRow(), 2);
  EXPECT_EQ(screenRows(pc().display)[1], "");
}

TEST(Keys, PollKeyAndWaitForKey) {
  ScriptedHost host;
  // The idle step makes the first poll find no key, which pollKey reports as an empty string
  // without waiting.
  host.idle(1).key(keys::kLeft).type("a");
  startMachine(host);
  pc().cursorKeys = CursorKeys::pc;
  EXPECT_EQ(pollKey(), "");
  // The code begins with a NUL, so the length is given; without it the string would end up empty.
  EXPECT_EQ(pollKey(), std::string("\0K", 2));
  waitForKey();
  EXPECT_EQ(host.keysLeft(), 0u);
}

// The cursor keys walk where the game polls, as the keypad's arrows with Num Lock lit; a typed
// line keeps them as the line editor's keys, and a key wait takes them as any key. --keys=pc
// gives the PC's own codes where the game polls too.
TEST(Keys, TheCursorKeysAreTheKeypadsArrowsWhereTheGamePolls) {
  using namespace keys;
  // The two modes differ only for the four plain arrows; the other keys come through unchanged in
  // both.
  const struct {
    std::string key;
    std::string walk;  // what pollKey gives, as usual
    std::string pc;    // and with --keys=pc
  } kPolled[] = {
      {kUp, "8", kUp},
      {kDown, "2", kDown},
      {kLeft, "4", kLeft},
      {kRight, "6", kRight},
      {kHome, kHome, kHome},
      {kCtrlLeft, kCtrlLeft, kCtrlLeft},
      {kInsert, kInsert, kInsert},
      {"6", "6", "6"},
  };
  for (const auto& c : kPolled) {
    for (const CursorKeys cursorKeys : {CursorKeys::walk, CursorKeys::pc}) {
      ScriptedHost host;
      host.key(c.key);
      startMachine(host);
      // Set after startMachine, since it belongs to the machine just started.
      pc().cursorKeys = cursorKeys;
      EXPECT_EQ(pollKey(), cursorKeys == CursorKeys::walk ? c.walk : c.pc)
          << printable(c.key) << (cursorKeys == CursorKeys::walk ? " walking" : " as the PC's");
    }
  }
  // "1", Left, Insert, "2": the editor starts in overwrite mode, so Insert makes room for the 2.
  ScriptedHost host;
  // Six keys in all: the key wait takes Right, leaving five for the line.
  host.key(kRight).type("1").key(kLeft).key(kInsert).type("2\r");
  startMachine(host);
  pc().display.setMode(DisplayMode::Vga12);
  waitForKey();
  EXPECT_EQ(host.keysLeft(), 5u) << "the arrow ended the key wait";
  // Left moves back onto the "1" and the "2" goes in before it. Were Left turned into "4" here as
  // it is for a poll, the line would read "142".
  EXPECT_EQ(readLine("", false), "21");
}

TEST(Keys, KeyTypedAheadEndsTheWaitAtOnce) {
  ScriptedHost host;  // an empty script: any poll of the host fails the test
  startMachine(host);
  pc().keyboard.push(Key{"x"});
  EXPECT_NO_THROW(waitForKey());
}

}  // namespace
