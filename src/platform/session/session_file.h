// SPDX-License-Identifier: MIT
// The text form of a session recording: its header, one line per key, and the strict reader,
// which reads it as a stream and refuses what no recording of this program holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/line_file.h"
#include "platform/pc/host.h"
#include "platform/pc/keyboard.h"

// The first word of every recording, and the versions of its form: 1 for a run from power-on,
// 2 for a run that continued a saved game, whose header keeps the save it started from. This
// program writes and reads both; a run from power-on is always written as version 1.
inline constexpr std::string_view kSessionFormat = "bztrd-session";
inline constexpr int kSessionFormatVersion = 1;
inline constexpr int kSessionFormatWithSave = 2;

// The most polls a recording's keys may count: a day of play at a million polls a second. A
// walk left alone polls 50 times a second (each poll waits 20 ms); the flashing code polls
// without pause, some 360,000 times a second on a desktop of 2026, so a recording of any real
// run, however long the screen flashed, stays below it and plays back. A count beyond it would
// keep a check spinning for ever; this one ends within days at the most.
inline constexpr std::uint64_t kMaxPolls = 24ull * 60 * 60 * 1000 * 1000;
// The longest time between two keys that a recording keeps: a day. A longer pause is written
// as a day; it only paces a playback, so nothing of the game changes.
inline constexpr std::uint64_t kMaxKeyMs = 24ull * 60 * 60 * 1000;
// The largest recording read: far more than a day of play's keys, but a bound on a file that
// is read twice (checked whole before it plays, then played).
inline constexpr std::uint64_t kMaxRecordingBytes = 1ull << 30;

// One key that reached the game: taken at its poll (the count of the game's key polls and waits
// before the one that took it), msAfter milliseconds after the previous key (or power-on).
// The milliseconds only pace a playback; they never decide which poll gets the key.
struct RecordedKey {
  std::uint64_t poll = 0;
  Key key;
  std::uint64_t msAfter = 0;
};

// What a recording's header holds.
struct Recording {
  std::string program;  // the program and version that made it, e.g. "bztrd 0.1.0"
  TimeOfDay clock;      // the clock reading that seeded the generator
  // The bytes of the save file the run continued from (version 2); empty for a run from
  // power-on (version 1).
  std::optional<std::string> save;
};

// The header lines: the format and its version, the program, the clock reading, and for a run
// that continued a save the line "save HEX", the save's bytes as two hexadecimal digits each.
// Each ends in a line feed.
std::string sessionHeader(std::string_view program, TimeOfDay clock,
                          const std::optional<std::string>& save = std::nullopt);
// The line of one key: "POLL CHAR SCAN MS" and a line feed. CHAR is the character code (0 for
// a key that gives none) and SCAN the scan code of a key that gives no character (0 for one
// that does); the break (Ctrl+C, Ctrl+Break) is 0 0, as the PC's keyboard gives Ctrl+Break.
std::string sessionKeyLine(const RecordedKey& key);

// A recording read one key at a time. Every fault names what is wrong (and on which line): not
// a recording, another version, a header or a line cut short, a bad field or save line, a count
// that does not grow or passes kMaxPolls, a pause longer than kMaxKeyMs, a line or a file too long.
class RecordingReader {
 public:
  // Opens the file and reads its header; false with the reason in error.
  bool open(const std::string& name, std::string& error);
  const Recording& header() const { return header_; }
  const FileIdentity& identity() const { return file_.identity(); }
  // The next key. False at the end of the recording (error empty) or at a fault (error says it).
  bool next(RecordedKey& key, std::string& error);
  // Reads every key to the end, keeping none: false with the first fault.
  bool checkToTheEnd(std::string& error);
  // Back to the first key.
  bool rewind(std::string& error);

 private:
  bool readHeader(std::string& error);
  std::string lineNo() const;

  LineFile file_;
  Recording header_;
  std::optional<std::uint64_t> lastPoll_;
};
