// SPDX-License-Identifier: MIT
// The recording's text form: what is written for each kind of key, and every fault the reader
// refuses with its reason.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/screen_list.h"
#include "platform/session_file.h"

namespace {

const std::string kHeader = "bztrd-session 1\nprogram bztrd 0.1.0\nclock 12:00:00.50\n";

TEST(SessionFile, HeaderAndKeysReadBackAsWritten) {
  // The last poll count is 2^64 - 1, the largest that 64 bits hold, and must come back unchanged.
  // Its character, 0x9a, is above 127 and has to be written as 154, not as a negative number.
  const std::vector<RecordedKey> keys = {
      {0, Key{" "}, 1503},   {7, Key{"6"}, 120},        {8, Key{keys::kLeft}, 0},
      {90, Key{"\x1b"}, 44}, {91, keys::breakKey(), 3}, {18446744073709551615ull, Key{"\x9a"}, 5},
  };
  std::string text = sessionHeader("bztrd 0.1.0", TimeOfDay{12, 0, 0, 50});
  EXPECT_EQ(text, kHeader);
  for (const auto& k : keys) text += sessionKeyLine(k);
  EXPECT_EQ(sessionKeyLine(keys[1]), "7 54 0 120\n");
  // An arrow key has no character: that field is 0 and the scan code, 75, tells the key.
  EXPECT_EQ(sessionKeyLine(keys[2]), "8 0 75 0\n");
  EXPECT_EQ(sessionKeyLine(keys[4]), "91 0 0 3\n");  // the break, as the PC gives Ctrl+Break
  std::string error;
  const auto rec = readRecording(text, error);
  ASSERT_TRUE(rec) << error;
  EXPECT_EQ(rec->program, "bztrd 0.1.0");
  EXPECT_EQ(rec->clock.hours, 12);
  EXPECT_EQ(rec->clock.hundredths, 50);
  ASSERT_EQ(rec->keys.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(rec->keys[i].poll, keys[i].poll);
    EXPECT_EQ(rec->keys[i].key.text, keys[i].key.text);
    EXPECT_EQ(rec->keys[i].key.isBreak, keys[i].key.isBreak);
    EXPECT_EQ(rec->keys[i].msAfter, keys[i].msAfter);
  }
}

TEST(SessionFile, AHeaderAloneIsARecordingWithNoKeys) {
  std::string error;
  const auto rec = readRecording(kHeader, error);
  ASSERT_TRUE(rec) << error;
  EXPECT_TRUE(rec->keys.empty());
}

struct Refused {
  const char* name;
  std::string text;
  const char* reason;  // the start of the error
};

class SessionFileRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SessionFileRefuses, WithItsReason) {
  std::string error;
  // A fault gives no recording at all, even when the key lines before it were good.
  EXPECT_FALSE(readRecording(GetParam().text, error));
  EXPECT_TRUE(error.starts_with(GetParam().reason)) << error;
}

// A last line with no newline is cut even when it has four numbers: "5 54 0 12" could be the start
// of "5 54 0 120". Twenty nines do not fit in 64 bits, so that count fails as a number.
INSTANTIATE_TEST_SUITE_P(
    Faults, SessionFileRefuses,
    ::testing::Values(
        Refused{"empty", "", "empty file"},
        Refused{"other_file", "+--------------------+\r\n|   |\r\n", "not a session recording"},
        Refused{"other_format", "bztrd-screens 1\n", "not a session recording"},
        Refused{"future_version", "bztrd-session 2\nprogram bztrd 9.0\nclock 12:00:00.50\n",
                "recording format version 2, but this program reads only version 1"},
        Refused{"header_cut", "bztrd-session 1\nprogram bztrd 0.1.0\n", "cut short in its header"},
        Refused{"clock_line_cut", "bztrd-session 1\nprogram bztrd 0.1.0\nclock 12:00:0",
                "cut short in its header"},
        Refused{"no_program", "bztrd-session 1\nclock 12:00:00.50\n0 32 0 1\n",
                "line 2: expected \"program"},
        Refused{"bad_clock", "bztrd-session 1\nprogram p\nclock 25:00:00.00\n",
                "line 3: expected \"clock"},
        Refused{"key_line_cut", kHeader + "0 32 0 1\n5 5", "line 5: cut short"},
        Refused{"key_line_cut_at_a_field", kHeader + "0 32 0 1\n5 54 0 12", "line 5: cut short"},
        Refused{"three_fields", kHeader + "0 32 0\n", "line 4: a key line has four numbers"},
        Refused{"negative_count", kHeader + "-4 32 0 1\n", "line 4: a negative poll count"},
        Refused{"decreasing_counts", kHeader + "9 32 0 1\n8 32 0 1\n",
                "line 5: poll count 8 is not after the previous key's 9"},
        Refused{"repeated_count", kHeader + "9 32 0 1\n9 32 0 1\n",
                "line 5: poll count 9 is not after"},
        Refused{"not_a_number", kHeader + "9 x 0 1\n", "line 4: a key line has four whole numbers"},
        Refused{"count_too_large", kHeader + "99999999999999999999 32 0 1\n",
                "line 4: a key line has four whole numbers"},
        Refused{"character_too_large", kHeader + "9 256 0 1\n", "line 4: not a key of the PC"},
        Refused{"character_and_scan", kHeader + "9 54 7 1\n", "line 4: not a key of the PC"},
        Refused{"blank_line", kHeader + "\n", "line 4: a key line has four numbers"}),
    [](const ::testing::TestParamInfo<Refused>& fault) { return std::string(fault.param.name); });

}  // namespace

namespace {

// Damaged copies of a real recording and of its screen list: each is read whole or refused with
// a reason, never half-read (the sanitizers watch the readers meanwhile).
TEST(SessionFile, DamagedRecordingsAndScreenListsAreReadWholeOrRefused) {
  const auto fileText = [](const char* name) {
    std::FILE* f =
        std::fopen((std::string(BZTRD_SOURCE_DIR) + "/tests/replays/" + name).c_str(), "rb");
    std::string text;
    char buffer[4096];
    // A file that did not open leaves f null, so nothing is read and the empty text fails the
    // checks below.
    for (std::size_t n; f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      text.append(buffer, n);
    if (f) std::fclose(f);
    return text;
  };
  const std::string recording = fileText("menus_and_codes.bzr");
  const std::string screens = fileText("menus_and_codes.screens");
  // Also guards the modulo by text.size() below, which would divide by zero on an empty text.
  ASSERT_FALSE(recording.empty());
  ASSERT_FALSE(screens.empty());
  // A fixed seed makes the same damage in each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 3000; ++i) {
    for (const std::string* original : {&recording, &screens}) {
      std::string text = *original;
      const std::size_t at = next() % text.size();
      switch (next() % 4) {
        case 0:
          text.resize(at);
          break;
        case 1:
          // The byte drawn may equal the old one, so an undamaged text can come out, and reading
          // it is right.
          text[at] = static_cast<char>(next() & 0xFF);
          break;
        case 2:
          // Six characters, so an index of 0 to 5 never picks the closing zero.
          text.insert(at, 1, "-\n 0|*"[next() % 6]);
          break;
        default:
          // Takes out 1 to 40 bytes; erase stops at the end of the text when fewer are left.
          text.erase(at, 1 + next() % 40);
          break;
      }
      std::string error;
      if (original == &recording) {
        const auto rec = readRecording(text, error);
        // Holds only if there is either a recording or a reason, never both and never neither.
        EXPECT_EQ(rec.has_value(), error.empty()) << error;
        if (rec) {
          // Starts at 1 to compare each key with the one before it; with no key or a single one
          // the loop does not run.
          for (std::size_t k = 1; k < rec->keys.size(); ++k)
            EXPECT_LT(rec->keys[k - 1].poll, rec->keys[k].poll);
        }
      } else {
        const auto list = readScreenList(text, error);
        EXPECT_EQ(list.has_value(), error.empty()) << error;
      }
    }
  }
}

}  // namespace
