// SPDX-License-Identifier: MIT
// The recording's text form: what is written for each kind of key, and every fault the reader
// refuses with its reason, bounds included.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/session/screen_list.h"
#include "platform/session/session_file.h"
#include "support/game_dir.h"

namespace {

const std::string kHeader = "bztrd-session 1\nprogram bztrd 0.1.0\nclock 12:00:00.50\n";

// The keys of the recording in file r.bzr with the text, or the reader's reason for refusing it.
struct Read {
  // Set once open has accepted the header, so it is still present when a later key line is
  // refused; an empty value means that open itself failed.
  std::optional<Recording> header;
  std::vector<RecordedKey> keys;
  std::string error;
};

Read readText(const std::string& text) {
  GameDir dir;
  dir.write("r.bzr", text);
  Read out;
  RecordingReader reader;
  if (!reader.open("r.bzr", out.error)) return out;
  out.header = reader.header();
  // next returns false both at the end of the file and at a fault, so only error tells them apart.
  // Keys read before a fault stay in out.keys.
  for (RecordedKey key; reader.next(key, out.error);) out.keys.push_back(key);
  return out;
}

TEST(SessionFile, HeaderAndKeysReadBackAsWritten) {
  // The last entry sits on both upper bounds, which the reader must still accept. Its character,
  // 0x9a, is above 127, so it has to be written as 154 and not as a negative number from a signed
  // char.
  const std::vector<RecordedKey> keys = {
      {0, Key{" "}, 1503},   {7, Key{"6"}, 120},        {8, Key{keys::kLeft}, 0},
      {90, Key{"\x1b"}, 44}, {91, keys::breakKey(), 3}, {kMaxPolls, Key{"\x9a"}, kMaxKeyMs},
  };
  std::string text = sessionHeader("bztrd 0.1.0", TimeOfDay{12, 0, 0, 50});
  EXPECT_EQ(text, kHeader);
  for (const auto& k : keys) text += sessionKeyLine(k);
  EXPECT_EQ(sessionKeyLine(keys[1]), "7 54 0 120\n");
  // The fields are poll count, character, scan code and milliseconds. An arrow key has no
  // character, so that field is 0 and the scan code, 75, tells which key it is.
  EXPECT_EQ(sessionKeyLine(keys[2]), "8 0 75 0\n");
  EXPECT_EQ(sessionKeyLine(keys[4]), "91 0 0 3\n");  // the break, as the PC gives Ctrl+Break
  const Read read = readText(text);
  ASSERT_TRUE(read.header) << read.error;
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.header->program, "bztrd 0.1.0");
  EXPECT_EQ(read.header->clock.hours, 12);
  EXPECT_EQ(read.header->clock.hundredths, 50);
  ASSERT_EQ(read.keys.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(read.keys[i].poll, keys[i].poll);
    EXPECT_EQ(read.keys[i].key.text, keys[i].key.text);
    EXPECT_EQ(read.keys[i].key.isBreak, keys[i].key.isBreak);
    EXPECT_EQ(read.keys[i].msAfter, keys[i].msAfter);
  }
}

// A run that continued a save is written as version 2, its header keeping the save's bytes
// exactly; a run from power-on stays version 1, as every recording before it.
TEST(SessionFile, AContinuedRunKeepsTheSaveItStartedFrom) {
  // The length is given because the text holds a zero byte: built from the bare literal, the
  // string would stop there after 23 bytes and lose the last four.
  const std::string save = std::string(" 100 \r\n 0 \r\n 50 \r\n-1 \r\n\x00\xff\r\n", 27);
  const std::string header = sessionHeader("bztrd 0.1.0", TimeOfDay{12, 0, 0, 50}, save);
  // Each byte becomes two lowercase hex digits: the leading " 100" is 20 31 30 30, and the final
  // 00 ff 0d 0a shows that nothing is cut or translated.
  EXPECT_EQ(header,
            "bztrd-session 2\nprogram bztrd 0.1.0\nclock 12:00:00.50\n"
            "save 20313030200d0a2030200d0a203530200d0a2d31200d0a00ff0d0a\n");
  const Read read = readText(header + "0 32 0 1\n");
  ASSERT_TRUE(read.header) << read.error;
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.header->save, save);
  ASSERT_EQ(read.keys.size(), 1u);
  EXPECT_EQ(read.keys[0].poll, 0u);
  EXPECT_EQ(sessionHeader("bztrd 0.1.0", TimeOfDay{12, 0, 0, 50}), kHeader);
  EXPECT_FALSE(readText(kHeader).header->save);
}

TEST(SessionFile, AHeaderAloneIsARecordingWithNoKeys) {
  const Read read = readText(kHeader);
  ASSERT_TRUE(read.header) << read.error;
  EXPECT_TRUE(read.keys.empty());
  EXPECT_EQ(read.error, "");
}

struct Refused {
  const char* name;
  std::string text;
  const char* reason;  // the start of the error
};

class SessionFileRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SessionFileRefuses, WithItsReason) {
  // The header is not checked, since a fault in a key line comes after open has succeeded; the
  // reason alone shows where reading stopped.
  const Read read = readText(GetParam().text);
  EXPECT_TRUE(read.error.starts_with(GetParam().reason)) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SessionFileRefuses,
    ::testing::Values(
        Refused{"empty", "", "empty file"},
        Refused{"other_file", "+--------------------+\r\n|   |\r\n", "not a session recording"},
        Refused{"other_format", "bztrd-screens 1\n", "not a session recording"},
        Refused{"future_version", "bztrd-session 3\nprogram bztrd 9.0\nclock 12:00:00.50\n",
                "recording format version 3, but this program reads only versions 1 and 2"},
        Refused{"save_line_missing", "bztrd-session 2\nprogram p\nclock 12:00:00.50\n",
                "cut short in its header (it needs the program, clock and save lines)"},
        Refused{"key_line_for_a_save_line",
                "bztrd-session 2\nprogram p\nclock 12:00:00.50\n0 32 0 1\n",
                "line 4: expected \"save HEX\""},
        Refused{"save_of_odd_digits", "bztrd-session 2\nprogram p\nclock 12:00:00.50\nsave 203\n",
                "line 4: expected \"save HEX\""},
        Refused{"save_not_hex", "bztrd-session 2\nprogram p\nclock 12:00:00.50\nsave 2g\n",
                "line 4: expected \"save HEX\""},
        Refused{"save_in_capitals", "bztrd-session 2\nprogram p\nclock 12:00:00.50\nsave 2A\n",
                "line 4: expected \"save HEX\""},
        Refused{"save_empty", "bztrd-session 2\nprogram p\nclock 12:00:00.50\nsave \n",
                "line 4: expected \"save HEX\""},
        Refused{"key_line_after_a_save_cut",
                "bztrd-session 2\nprogram p\nclock 12:00:00.50\nsave 20\n0 3", "line 5: cut short"},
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
        // A count the run would take for ever to reach, and a pause no cast can hold.
        Refused{"count_past_a_day", kHeader + "0 32 0 1\n1000000000000000000 13 0 1\n",
                "line 5: poll count 1000000000000000000 is more than a run polls in a day"},
        Refused{"count_just_past_a_day", kHeader + std::to_string(kMaxPolls + 1) + " 13 0 1\n",
                "line 4: poll count 86400000001 is more than"},
        Refused{"pause_past_a_day", kHeader + "3 32 0 9999999999999\n",
                "line 4: 9999999999999 milliseconds between two keys, more than a day"},
        Refused{"character_too_large", kHeader + "9 256 0 1\n", "line 4: not a key of the PC"},
        Refused{"character_and_scan", kHeader + "9 54 7 1\n", "line 4: not a key of the PC"},
        Refused{"blank_line", kHeader + "\n", "line 4: a key line has four numbers"},
        // A line is never gathered past its bound, whether the file goes on or ends.
        Refused{"long_line", kHeader + "0 32 0 1\n" + std::string(kMaxLineBytes + 1, '7') + "\n",
                "line 5: longer than 4096 bytes, not a key line"},
        Refused{"long_cut_line", kHeader + std::string(3 * kMaxLineBytes, '7'),
                "line 4: longer than 4096 bytes"},
        Refused{"long_header", std::string(kMaxLineBytes * 2, 'b'), "not a session recording"}),
    [](const ::testing::TestParamInfo<Refused>& fault) { return std::string(fault.param.name); });

// What is not a regular file is refused at once, a FIFO with no writer included (opening it
// must not wait for one).
TEST(SessionFile, OnlyARegularFileIsRead) {
  GameDir dir;
  ASSERT_EQ(::mkfifo("fifo.bzr", 0600), 0);
  ::mkdir("folder.bzr", 0700);
  // /dev/zero never ends and holds no newline, so a reader that began on it would find neither the
  // end of a line nor the end of the file.
  for (const char* name : {"fifo.bzr", "folder.bzr", "/dev/zero", "/dev/null"}) {
    RecordingReader reader;
    std::string error;
    EXPECT_FALSE(reader.open(name, error)) << name;
    EXPECT_EQ(error, "not a regular file") << name;
    ScreenListReader list;
    // Clears the recording reader's reason, which is the same text, so that the check below sees
    // only what the list reader wrote.
    error.clear();
    EXPECT_FALSE(list.open(name, error)) << name;
    EXPECT_EQ(error, "not a regular file") << name;
  }
  RecordingReader reader;
  std::string error;
  EXPECT_FALSE(reader.open("missing.bzr", error));
  EXPECT_EQ(error, "No such file or directory");
}

// A file larger than any recording is refused before a line of it is read.
TEST(SessionFile, AFileLargerThanAnyRecordingIsRefused) {
  GameDir dir;
  dir.write("huge.bzr", kHeader);
  // Growing a file by truncate fills it with zero bytes. The size is one byte past the bound and
  // the header is a good one, so the size has to be the reason.
  ASSERT_EQ(::truncate("huge.bzr", static_cast<off_t>(kMaxRecordingBytes + 1)), 0);
  RecordingReader reader;
  std::string error;
  EXPECT_FALSE(reader.open("huge.bzr", error));
  EXPECT_TRUE(error.starts_with("larger than 1073741824 bytes")) << error;
}

}  // namespace

namespace {

// Damaged copies of a real recording and of its screen list: each is read whole or refused with
// a reason, never half-read (the sanitizers watch the readers meanwhile).
TEST(SessionFile, DamagedRecordingsAndScreenListsAreReadWholeOrRefused) {
  GameDir dir;
  const std::string recording = dir.read(sourcePath("tests/replays/menus_and_codes.bzr"));
  const std::string screens = dir.read(sourcePath("tests/replays/menus_and_codes.screens"));
  // Both texts must have bytes, because the damage below takes a position modulo the size, and a
  // size of zero would divide by zero.
  ASSERT_FALSE(recording.empty());
  ASSERT_FALSE(screens.empty());
  // A fixed seed gives the same damage in each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 1000; ++i) {
    for (const std::string* original : {&recording, &screens}) {
      std::string text = *original;
      const std::size_t at = next() % text.size();
      switch (next() % 4) {
        case 0:
          text.resize(at);
          break;
        case 1:
          // The new byte may equal the old one, which leaves the text undamaged; a full reading is
          // therefore a right outcome too.
          text[at] = static_cast<char>(next() & 0xFF);
          break;
        case 2:
          // The literal has six characters, so an index of 0 to 5 never reaches its closing zero.
          text.insert(at, 1, "-\n 0|*"[next() % 6]);
          break;
        default:
          text.erase(at, 1 + next() % 40);
          break;
      }
      dir.write("damaged", text);
      std::string error;
      if (original == &recording) {
        RecordingReader reader;
        if (!reader.open("damaged", error)) {
          EXPECT_NE(error, "");
          continue;
        }
        // Empty until one key has been read, as the first key may come at poll 0 and has nothing
        // to be compared with.
        std::optional<std::uint64_t> last;
        // last is set after the body has run, so the body compares each key with the one before
        // it.
        for (RecordedKey key; reader.next(key, error); last = key.poll)
          if (last) {
            EXPECT_LT(*last, key.poll);
          }
      } else {
        ScreenListReader reader;
        std::uint64_t count = 0;
        if (reader.open("damaged", error)) reader.checkToTheEnd(count, error);
      }
      // Refused with a reason, or read whole (the reason is then empty).
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
}

}  // namespace
