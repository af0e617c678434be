// SPDX-License-Identifier: MIT
// The text form of a session recording: its header, one line per key, and the strict reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

// The first word of every recording and the version of the form this program writes and reads.
inline constexpr std::string_view kSessionFormat = "bztrd-session";
inline constexpr int kSessionFormatVersion = 1;

// One key that reached the game: taken at its poll (the count of the game's key polls and waits
// before the one that took it), msAfter milliseconds after the previous key (or power-on).
// The milliseconds only pace a playback; they never decide which poll gets the key.
struct RecordedKey {
  std::uint64_t poll = 0;
  Key key;
  std::uint64_t msAfter = 0;
};

struct Recording {
  std::string program;  // the program and version that made it, e.g. "bztrd 0.1.0"
  TimeOfDay clock;      // the clock reading that seeded the generator
  std::vector<RecordedKey> keys;
};

// The header lines: the format and its version, the program, the clock reading. Each ends in a
// line feed.
std::string sessionHeader(std::string_view program, TimeOfDay clock);
// The line of one key: "POLL CHAR SCAN MS" and a line feed. CHAR is the character code (0 for
// a key that gives none) and SCAN the scan code of a key that gives no character (0 for one
// that does); the break (Ctrl+C, Ctrl+Break) is 0 0, as the PC's keyboard gives Ctrl+Break.
std::string sessionKeyLine(const RecordedKey& key);

// Reads a whole recording. On a fault, empty, with `error` saying what is wrong (and on which
// line): not a recording, another version, a header or a line cut short, a bad field, a count
// that does not grow.
std::optional<Recording> readRecording(std::string_view text, std::string& error);
