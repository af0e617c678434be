// SPDX-License-Identifier: MIT
// Writing and strictly reading the text form of a session recording.
#include "platform/session/session_file.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

// The words are views into the line and last only as long as its text. Runs of spaces count as one
// gap and those at either end give no word: " 12  65 0 5" yields four words. A tab is part of a
// word.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const auto end = line.find(' ', i);
    const auto stop = end == std::string_view::npos ? line.size() : end;
    out.push_back(line.substr(i, stop - i));
    i = stop;
  }
  return out;
}

// A whole number of decimal digits only; empty for anything else ("-3", "+3", "3x", "").
std::optional<std::uint64_t> number(std::string_view word) {
  std::uint64_t value = 0;
  // The test for an empty word must come first, since word[0] needs a character.
  if (word.empty() || word[0] < '0' || word[0] > '9') return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Both tests are needed: ec refuses a number too big for 64 bits, such as 18446744073709551616,
  // and the end pointer refuses digits followed by something else.
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// "HH:MM:SS.hh" as the PC's clock gives it.
std::optional<TimeOfDay> clockReading(std::string_view word) {
  // The length is tested first, so that the fixed positions below all lie inside the word.
  if (word.size() != 11 || word[2] != ':' || word[5] != ':' || word[8] != '.') return std::nullopt;
  const auto h = number(word.substr(0, 2)), m = number(word.substr(3, 2)),
             s = number(word.substr(6, 2)), c = number(word.substr(9, 2));
  // Hundredths need no upper bound, as two digits reach 99 at most. 23:59:59.99 passes and
  // 24:00:00.00 is refused.
  if (!h || !m || !s || !c || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return TimeOfDay{static_cast<int>(*h), static_cast<int>(*m), static_cast<int>(*s),
                   static_cast<int>(*c)};
}

// The bytes written as pairs of hexadecimal digits; empty for anything else.
std::optional<std::string> bytesOfHex(std::string_view hex) {
  // Only lower-case digits are taken, the form sessionHeader writes; -1 marks anything else.
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "4f", high is 4 and low is 15, which gives 4 * 16 + 15 = 79.
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

// The reverse of sessionKeyLine: "0 72" becomes a two-character text, a zero and then character
// 72. The braces matter there, since parentheses would mean a count and a fill character. Both
// codes must be at most 255, which next() checks before calling.
Key keyFor(std::uint64_t ch, std::uint64_t scan) {
  if (ch == 0 && scan == 0) return keys::breakKey();
  if (ch == 0) return Key{std::string{'\0', static_cast<char>(scan)}};
  return Key{std::string(1, static_cast<char>(ch))};
}

}  // namespace

std::string sessionHeader(std::string_view program, TimeOfDay clock,
                          const std::optional<std::string>& save) {
  char reading[32];
  std::snprintf(reading, sizeof reading, "%02d:%02d:%02d.%02d", clock.hours, clock.minutes,
                clock.seconds, clock.hundredths);
  const int version = save ? kSessionFormatWithSave : kSessionFormatVersion;
  std::string out = std::string(kSessionFormat) + " " + std::to_string(version) + "\nprogram " +
                    std::string(program) + "\nclock " + reading + "\n";
  if (save) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "save ";
    for (const char c : *save) {
      // Without the casts a byte above 127 could be negative as a char and index outside kHex.
      // Byte 233 gives 14 and 9, written "e9".
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 15];
    }
    out += "\n";
  }
  return out;
}

std::string sessionKeyLine(const RecordedKey& k) {
  int ch = 0;
  int scan = 0;
  if (!k.key.isBreak) {
    // Going through unsigned char keeps codes above 127 positive, since number() refuses a minus
    // sign when the line is read back.
    ch = static_cast<unsigned char>(k.key.text[0]);
    if (ch == 0 && k.key.text.size() > 1) scan = static_cast<unsigned char>(k.key.text[1]);
  }
  return std::to_string(k.poll) + " " + std::to_string(ch) + " " + std::to_string(scan) + " " +
         std::to_string(k.msAfter) + "\n";
}

bool RecordingReader::open(const std::string& name, std::string& error) {
  return file_.open(name, kMaxRecordingBytes, error) && readHeader(error);
}

std::string RecordingReader::lineNo() const {
  return "line " + std::to_string(file_.lineNumber()) + ": ";
}

// Runs at open and again at each rewind, so it must set every part of header_ anew.
bool RecordingReader::readHeader(std::string& error) {
  std::string_view line;
  const LineFile::Next first = file_.next(line);
  if (first == LineFile::Next::end) {
    error = "empty file, not a session recording";
    return false;
  }
  // A first line without its line feed is still split, so a file holding only the format line is
  // reported as cut short further down, not as some other kind of file.
  const auto format = first == LineFile::Next::line || first == LineFile::Next::cut
                          ? words(line)
                          : std::vector<std::string_view>{};
  if (format.size() != 2 || format[0] != kSessionFormat || !number(format[1])) {
    error = "not a session recording (it does not begin with \"" + std::string(kSessionFormat) +
            " " + std::to_string(kSessionFormatVersion) + "\")";
    return false;
  }
  const auto version = *number(format[1]);
  if (version != kSessionFormatVersion && version != kSessionFormatWithSave) {
    error = "recording format version " + std::to_string(version) +
            ", but this program reads only versions " + std::to_string(kSessionFormatVersion) +
            " and " + std::to_string(kSessionFormatWithSave);
    return false;
  }
  // The program and clock lines, and the save line of version 2, each whole.
  const bool withSave = version == kSessionFormatWithSave;
  std::string header[3];
  for (std::string& text : header) {
    // Version 1 stops before the third slot, leaving the next line unread as the first key line.
    if (&text == &header[2] && !withSave) break;
    if (first != LineFile::Next::line || file_.next(line) != LineFile::Next::line) {
      error = withSave ? "cut short in its header (it needs the program, clock and save lines)"
                       : "cut short in its header (it needs the program and clock lines)";
      return false;
    }
    // Copied, because line is set anew by the next read while all the header lines are examined
    // after the loop.
    text = line;
  }
  // "program " is 8 characters long, so a longer line has at least one character of name.
  if (!header[0].starts_with("program ") || header[0].size() <= 8) {
    error = "line 2: expected \"program NAME VERSION\"";
    return false;
  }
  header_.program = header[0].substr(8);
  const auto clock = words(header[1]);
  const auto reading =
      clock.size() == 2 && clock[0] == "clock" ? clockReading(clock[1]) : std::nullopt;
  if (!reading) {
    error = "line 3: expected \"clock HH:MM:SS.hh\", a time of day";
    return false;
  }
  header_.clock = *reading;
  header_.save.reset();
  if (withSave) {
    // The assignment is part of the test: the digits after the 5 characters of "save " are decoded
    // into header_.save, and an empty result is the failure.
    if (!header[2].starts_with("save ") || !(header_.save = bytesOfHex(header[2].substr(5)))) {
      error = "line 4: expected \"save HEX\", the bytes of the save the run continued from";
      return false;
    }
  }
  // After checkToTheEnd this holds the last key's poll; if it were kept, the first key read after
  // a rewind would be refused as not growing.
  lastPoll_.reset();
  return true;
}

// Never clears error, so the caller must pass it empty to tell the end of the recording from a
// fault.
bool RecordingReader::next(RecordedKey& key, std::string& error) {
  std::string_view line;
  switch (file_.next(line)) {
    case LineFile::Next::line:
      break;
    case LineFile::Next::end:
      return false;
    case LineFile::Next::cut:
      // The added 1 counts on lineNumber() not yet including the unfinished line, unlike in
      // lineNo(), which names a line already read whole.
      error = "line " + std::to_string(file_.lineNumber() + 1) +
              ": cut short (the file ends inside a key line)";
      return false;
    case LineFile::Next::tooLong:
      error = "line " + std::to_string(file_.lineNumber() + 1) + ": longer than " +
              std::to_string(kMaxLineBytes) + " bytes, not a key line";
      return false;
    case LineFile::Next::failed:
      error = "cannot be read";
      return false;
  }
  const auto f = words(line);
  if (f.size() != 4) {
    error = lineNo() + "a key line has four numbers: POLL CHAR SCAN MS";
    return false;
  }
  // number() would refuse this too; the separate test only gives a clearer message.
  if (f[0].starts_with('-')) {
    error = lineNo() + "a negative poll count";
    return false;
  }
  const auto poll = number(f[0]), ch = number(f[1]), scan = number(f[2]), ms = number(f[3]);
  if (!poll || !ch || !scan || !ms) {
    error = lineNo() + "a key line has four whole numbers: POLL CHAR SCAN MS";
    return false;
  }
  if (*ch > 255 || *scan > 255 || (*ch != 0 && *scan != 0)) {
    error =
        lineNo() +
        "not a key of the PC (CHAR and SCAN are 0 to 255, and a key with a character has SCAN 0)";
    return false;
  }
  // Strictly growing: after poll 10, another 10 is refused and 11 passes. The first key has
  // nothing before it and may come at poll 0.
  if (lastPoll_ && *poll <= *lastPoll_) {
    error = lineNo() + "poll count " + std::to_string(*poll) + " is not after the previous key's " +
            std::to_string(*lastPoll_);
    return false;
  }
  if (*poll > kMaxPolls) {
    error = lineNo() + "poll count " + std::to_string(*poll) +
            " is more than a run polls in a day (" + std::to_string(kMaxPolls) + ")";
    return false;
  }
  if (*ms > kMaxKeyMs) {
    error = lineNo() + std::to_string(*ms) + " milliseconds between two keys, more than a day (" +
            std::to_string(kMaxKeyMs) + ")";
    return false;
  }
  // Set only once every check has passed, so a refused line leaves both it and the caller's key as
  // they were.
  lastPoll_ = *poll;
  key = RecordedKey{*poll, keyFor(*ch, *scan), *ms};
  return true;
}

bool RecordingReader::checkToTheEnd(std::string& error) {
  RecordedKey key;
  // The loop ends at the last key or the first fault, and error tells which. The reader is then
  // used up until rewind().
  while (next(key, error)) {
  }
  return error.empty();
}

bool RecordingReader::rewind(std::string& error) {
  if (file_.rewind() && readHeader(error)) return true;
  // A failed file_.rewind() sets no text, and false with an empty error would look like no fault
  // at all.
  if (error.empty()) error = "cannot be read again";
  return false;
}
