// SPDX-License-Identifier: MIT
// The Escape wait: a lone Escape becomes a key only once no sequence follows it in time.
#include <gtest/gtest.h>

#include "platform/host/terminal/key_input.h"

namespace {

using Clock = KeyInput::Clock;
using std::chrono::milliseconds;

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
  EXPECT_EQ(input.decodeInto(keyboard, t0 + KeyInput::kEscapeWait).keys, 1);
  EXPECT_EQ(drain(keyboard), std::vector<std::string>{"\x1b"});
  EXPECT_FALSE(input.deadline());
}

TEST(KeyInput, SequenceSplitAcrossReadsIsOneKey) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("ab\x1b[1;", t0);
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(3)).keys, 2);
  input.add("5C\x1b", t0 + milliseconds(10));
  // The wait counts from the last byte that came.
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(30)).keys, 1);
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(40)).keys, 1);
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"a", "b", keys::kCtrlRight, "\x1b"}));
}

TEST(KeyInput, EscapeThenSlowBracketAreTwoKeys) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\x1b", t0);
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(30)).keys, 1);
  input.add("[", t0 + milliseconds(31));
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(31)).keys, 1);
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"\x1b", "["}));
}

// Alt with a key comes as Escape and the key: at once, in one read or in two within the Escape
// wait. Only an Escape with nothing after it in time is the Escape key.
TEST(KeyInput, EscapeAndAKeyWithinTheWaitAreAltWithThatKey) {
  struct Case {
    std::vector<std::string> reads;  // each read 10 ms after the one before
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {{"\x1b"
        "6"},
       {keys::alt('6')}},
      {{"\x1b", "6"}, {keys::alt('6')}},
      {{"\x1b", "x"}, {keys::alt('x')}},
      {{"a\x1b", "["}, {"a", keys::alt('[')}},
      {{"\x1b", "]"}, {keys::alt(']')}},
      {{"\x1b", "O"}, {keys::alt('O')}},
      {{"\x1b", "\x1b"}, {std::string{'\0', '\x01'}}},  // Alt with Escape, Enter, Backspace
      {{"\x1b", "\r"}, {std::string{'\0', '\x1C'}}},
      {{"\x1b", "\x7f"}, {std::string{'\0', '\x0E'}}},
      {{"\x1b\x1b", "x"}, {std::string{'\0', '\x01'}, "x"}},
      {{"\x1b", "[1;", "2P"}, {keys::function(1, keys::Held::shift)}},
      {{"\x1b", "\x1b", "[24~"}, {keys::function(12, keys::Held::alt)}},
      {{"\x1b"}, {"\x1b"}},
  };
  for (const Case& c : cases) {
    KeyInput input;
    Keyboard keyboard;
    auto t = Clock::now();
    std::string all;
    for (const std::string& read : c.reads) {
      input.add(read, t);
      input.decodeInto(keyboard, t + milliseconds(1));
      t += milliseconds(10);
      all += read;
    }
    input.decodeInto(keyboard, t + KeyInput::kEscapeWait);
    EXPECT_EQ(drain(keyboard), c.keys) << testing::PrintToString(all);
  }
  // The same bytes with a pause longer than the wait between them: Escape, then the key alone
  // (so Escape and then Enter still give an empty line in the line editor).
  for (const std::string key : {"6", "\r", "\x7f", "\x1b"}) {
    KeyInput input;
    Keyboard keyboard;
    const auto t0 = Clock::now();
    input.add("\x1b", t0);
    input.decodeInto(keyboard, t0 + KeyInput::kEscapeWait);
    input.add(key, t0 + KeyInput::kEscapeWait + milliseconds(1));
    input.decodeInto(keyboard, t0 + 2 * KeyInput::kEscapeWait + milliseconds(1));
    const std::string alone = key == "\x7f" ? "\b" : key;
    EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"\x1b", alone}))
        << testing::PrintToString(key);
  }
}

// The keys of bytes read in the given pieces, each read 3 ms after the one before.
std::vector<std::string> keysOfReads(const std::vector<std::string>& reads) {
  KeyInput input;
  Keyboard keyboard;
  auto t = Clock::now();
  for (const std::string& read : reads) {
    input.add(read, t);
    input.decodeInto(keyboard, t + milliseconds(1));
    t += milliseconds(3);
  }
  input.decodeInto(keyboard, t + KeyInput::kEscapeWait);
  EXPECT_FALSE(input.deadline());
  return drain(keyboard);
}

// Strings, mouse and focus reports and paste markers between typed keys leave only the keys,
// however the reads cut them.
TEST(KeyInput, ForeignSequencesCutAnywhereLeaveOnlyTheTypedKeys) {
  const std::vector<std::string> sequences = {
      "\x1b[M !!",
      "\x1b[M\x23\xFF\xC3",
      "\x1b[<0;12;5M",
      "\x1b[32;12;5M",
      "\x1b[I",
      "\x1b[O",
      "\x1b[200~",
      "\x1b[201~",
      "\x1b]0;title\x07",
      "\x1b]11;rgb:0/0/0\x1b\\",
      "\x1bP1$r0m\x1b\\",
      "\x1b_Gi=1;OK\x1b\\",
      "\x1b^pm\x1b\\",
      "\x1bXsos\x1b\\",
      "\x1b]2;caf\xC3\xA9\x07",
      "\x1b]0;x\x18",
      // The terminal's answers to the queries at start, and its mode reports.
      "\x1b[?62;4;22c",
      "\x1b_Gi=31;OK\x1b\\",
      "\x1b[6;16;8t",
      "\x1b[4;480;640t",
      "\x1b[?2004;1$y",
      "\x1b[4;2$y",
  };
  for (const std::string& sequence : sequences) {
    const std::string bytes = "a" + sequence + "b";
    // Cut in two at every position, and into single bytes, each read within the wait.
    std::vector<std::vector<std::string>> cuts;
    for (std::size_t at = 1; at < bytes.size(); ++at)
      cuts.push_back({bytes.substr(0, at), bytes.substr(at)});
    std::vector<std::string> bytewise;
    for (const char c : bytes) bytewise.emplace_back(1, c);
    cuts.push_back(bytewise);
    for (const auto& reads : cuts)
      EXPECT_EQ(keysOfReads(reads), (std::vector<std::string>{"a", "b"}))
          << testing::PrintToString(sequence) << " cut into " << reads.size() << " at "
          << reads[0].size();
  }
  // The text between the paste markers is typed.
  KeyInput input;
  Keyboard keyboard;
  input.add("\x1b[200~hi\x1b[201~", Clock::now());
  input.decodeInto(keyboard, Clock::now());
  EXPECT_EQ(drain(keyboard), (std::vector<std::string>{"h", "i"}));
}

// However the reads cut a stream of keys, sequences and stray bytes, the keys are the same as
// from one read, as long as each piece comes within the Escape wait.
TEST(KeyInput, CuttingTheReadsChangesNoKey) {
  const std::vector<std::string> pieces = {
      "a",
      "6",
      " ",
      "\x1b",
      "\x1b[",
      "\x1b[1;5C",
      "\x1b[15;2~",
      "\x1bOP",
      "\x1b]0;t",
      "\x07",
      "\x1b\\",
      "\x1b[M",
      "\xC3\xA9",
      "\xE2\x82\xAC",
      "\xC3",
      "\x1bP",
      "\x1b[<0;1;2M",
      "\x1b[200~",
      "\x1b\x1b",
      "\x1b\x1b[A",
      "\x1b[?2004;1$y",
      "\x1b[2$",
      "$",
      "y",
      "\x1b[6;16;8t",
      "\x1b[?62;4c",
      "\x18",
      "\r",
      "\x7f",
      "[",
      "O",
      "]",
      "1;",
      ";",
      "~",
      "\x1b_",
      "\x1b^",
      "\x1bX",
      std::string(40, '='),  // parameters beyond the length of any key's sequence
  };
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int round = 0; round < 1500; ++round) {
    std::string bytes;
    const int count = 1 + static_cast<int>(next(12));
    for (int i = 0; i < count; ++i)
      bytes += pieces[next(static_cast<std::uint32_t>(pieces.size()))];
    const std::vector<std::string> whole = keysOfReads({bytes});
    std::vector<std::string> reads;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t length = 1 + next(4);
      reads.push_back(bytes.substr(at, length));
      at += length;
    }
    EXPECT_EQ(keysOfReads(reads), whole) << testing::PrintToString(bytes);
  }
}

// A string of any length is dropped whole between the keys around it, however the reads cut it;
// the decoder keeps no more than 4096 bytes of it meanwhile.
TEST(KeyInput, LongStringsAreDroppedWhole) {
  struct Case {
    std::size_t length;      // of the string's text
    std::size_t readLength;  // of each read
  };
  const std::vector<Case> cases = {
      {4090, 1},  {4093, 7},    {4094, 4096},   {4095, 1},      {4200, 1},
      {4200, 64}, {4200, 4096}, {100000, 4096}, {100000, 1000}, {1 << 20, 65536},
  };
  for (const Case& c : cases) {
    for (const std::string ending : {"\x07", "\x1b\\"}) {
      const std::string bytes = "a\x1b]52;c;" + std::string(c.length, 'Q') + ending + "b";
      std::vector<std::string> reads;
      for (std::size_t at = 0; at < bytes.size(); at += c.readLength)
        reads.push_back(bytes.substr(at, c.readLength));
      EXPECT_EQ(keysOfReads(reads), (std::vector<std::string>{"a", "b"}))
          << c.length << " in reads of " << c.readLength << testing::PrintToString(ending);
    }
  }
  // A long sequence likewise.
  EXPECT_EQ(keysOfReads({"a\x1b[" + std::string(9000, '1'), "1;2", "mb"}),
            (std::vector<std::string>{"a", "b"}));
}

// A long string that stops without its ending ends with a pause as long as the Escape wait:
// what is typed after the pause is taken as keys again.
TEST(KeyInput, ALongStringWithoutItsEndingEndsWithAPause) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add("\x1b]0;" + std::string(5000, 'Q'), t0);
  input.add("QQQ", t0 + milliseconds(10));
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(11)).keys, 0);
  input.add("x", t0 + milliseconds(10) + KeyInput::kEscapeWait);
  EXPECT_EQ(input.decodeInto(keyboard, t0 + milliseconds(10) + KeyInput::kEscapeWait).keys, 1);
  EXPECT_EQ(drain(keyboard), std::vector<std::string>{"x"});
}

// A terminal's answer that a slow link broke in two with a pause longer than the Escape wait: its
// rest is dropped when it comes soon after, and what follows the rest is typed. Past the bound,
// or after what cannot continue the answer (an Escape), keys are typed again.
TEST(KeyInput, AnAnswerBrokenByAPauseLeavesNoTail) {
  struct Case {
    const char* head;
    const char* tail;
    milliseconds pause;  // between the head's last byte and the tail
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"\x1b[?62;", "4c6", milliseconds(100), {"6"}},
      {"\x1b[12;4", "0R", milliseconds(400), {}},
      {"\x1b[?2004;", "1$y8", milliseconds(60), {"8"}},
      {"\x1b[?62;", "\x1b", milliseconds(100), {"\x1b"}},
      {"\x1b[?62;", "4c", KeyInput::kBrokenTailWait + milliseconds(1), {"4", "c"}},
      // Alt with [ is Escape and one byte: nothing was broken off.
      {"\x1b[", "4", milliseconds(100), {keys::alt('['), "4"}},
  };
  for (const Case& c : cases) {
    KeyInput input;
    Keyboard keyboard;
    const auto t0 = Clock::now();
    input.add(c.head, t0);
    input.decodeInto(keyboard, t0 + KeyInput::kEscapeWait);
    input.add(c.tail, t0 + c.pause);
    input.decodeInto(keyboard, t0 + c.pause);
    input.decodeInto(keyboard, t0 + c.pause + KeyInput::kEscapeWait);
    EXPECT_EQ(drain(keyboard), c.keys) << testing::PrintToString(std::string(c.head) + c.tail);
  }
}

TEST(KeyInput, RefusedAndSkippedBytesGiveNoKeys) {
  KeyInput input;
  Keyboard keyboard;
  const auto t0 = Clock::now();
  input.add(
      "\xE2\x82\xAC"
      "x\x1b[I\xC3\xA9",
      t0);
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
