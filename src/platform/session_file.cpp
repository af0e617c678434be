// SPDX-License-Identifier: MIT
// Writing and strictly reading the text form of a session recording.
#include "platform/session_file.h"

#include <charconv>
#include <cstdio>

namespace {

// The text split at line feeds; `cut` tells that the last line has no line feed.
struct Lines {
  std::vector<std::string_view> lines;
  bool cut = false;
};

// The lines are views into text, which must outlive them. "a\nb" gives two lines with cut set;
// "a\n" gives one line with cut clear, as no empty line is added after the last line feed. Empty
// text gives no lines.
Lines splitLines(std::string_view text) {
  Lines out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) {
      out.lines.push_back(text);
      out.cut = true;
      break;
    }
    out.lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return out;
}

// Only spaces separate words, and several in a row act as one, so no word is ever empty. The views
// point into the line's own text.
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
  if (word.empty() || word[0] < '0' || word[0] > '9') return std::nullopt;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Refuses a value that overflows 64 bits (ec) and one with characters left after its digits
  // (end).
  if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string lineNo(std::size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// "HH:MM:SS.hh" as the PC's clock gives it.
std::optional<TimeOfDay> clockReading(std::string_view word) {
  // The size test guards the fixed positions read after it, and the separators fix where each pair
  // of digits stands.
  if (word.size() != 11 || word[2] != ':' || word[5] != ':' || word[8] != '.') return std::nullopt;
  const auto h = number(word.substr(0, 2)), m = number(word.substr(3, 2)),
             s = number(word.substr(6, 2)), c = number(word.substr(9, 2));
  if (!h || !m || !s || !c || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return TimeOfDay{static_cast<int>(*h), static_cast<int>(*m), static_cast<int>(*s),
                   static_cast<int>(*c)};
}

// Character 0 with a scan code becomes a text of two characters, the zero first; 0 with 0 is the
// break. The narrowing casts rely on the caller having refused codes above 255.
Key keyFor(std::uint64_t ch, std::uint64_t scan) {
  if (ch == 0 && scan == 0) return keys::breakKey();
  if (ch == 0) return Key{std::string{'\0', static_cast<char>(scan)}};
  return Key{std::string(1, static_cast<char>(ch))};
}

}  // namespace

std::string sessionHeader(std::string_view program, TimeOfDay clock) {
  char reading[32];
  std::snprintf(reading, sizeof reading, "%02d:%02d:%02d.%02d", clock.hours, clock.minutes,
                clock.seconds, clock.hundredths);
  return std::string(kSessionFormat) + " " + std::to_string(kSessionFormatVersion) + "\nprogram " +
         std::string(program) + "\nclock " + reading + "\n";
}

std::string sessionKeyLine(const RecordedKey& k) {
  int ch = 0;
  int scan = 0;
  if (!k.key.isBreak) {
    ch = static_cast<unsigned char>(k.key.text[0]);
    // A scan code is written only beside character 0, which is the rule readRecording holds key
    // lines to.
    if (ch == 0 && k.key.text.size() > 1) scan = static_cast<unsigned char>(k.key.text[1]);
  }
  return std::to_string(k.poll) + " " + std::to_string(ch) + " " + std::to_string(scan) + " " +
         std::to_string(k.msAfter) + "\n";
}

// Works on the whole text at once and gives all or nothing: the first fault sets error and drops
// the keys gathered so far.
std::optional<Recording> readRecording(std::string_view text, std::string& error) {
  const Lines split = splitLines(text);
  const auto& lines = split.lines;
  if (lines.empty()) {
    error = "empty file, not a session recording";
    return std::nullopt;
  }
  const auto first = words(lines[0]);
  if (first.size() != 2 || first[0] != kSessionFormat || !number(first[1])) {
    error = "not a session recording (it does not begin with \"" + std::string(kSessionFormat) +
            " " + std::to_string(kSessionFormatVersion) + "\")";
    return std::nullopt;
  }
  if (const auto version = *number(first[1]); version != kSessionFormatVersion) {
    error = "recording format version " + std::to_string(version) +
            ", but this program reads only version " + std::to_string(kSessionFormatVersion);
    return std::nullopt;
  }
  // Three lines with the last one cut mean that the clock line itself is unfinished. Three whole
  // lines are enough: a recording without keys is valid.
  if (lines.size() < 3 || (lines.size() == 3 && split.cut)) {
    error = "cut short in its header (it needs the program and clock lines)";
    return std::nullopt;
  }
  Recording rec;
  if (!lines[1].starts_with("program ") || lines[1].size() <= 8) {
    error = lineNo(1) + "expected \"program NAME VERSION\"";
    return std::nullopt;
  }
  // Skips the 8 characters of "program "; the size test above left at least one after them.
  rec.program = std::string(lines[1].substr(8));
  const auto clock = words(lines[2]);
  const auto reading =
      clock.size() == 2 && clock[0] == "clock" ? clockReading(clock[1]) : std::nullopt;
  if (!reading) {
    error = lineNo(2) + "expected \"clock HH:MM:SS.hh\", a time of day";
    return std::nullopt;
  }
  rec.clock = *reading;
  // Key lines start at index 3, after the format, program and clock lines.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    // Tested before the fields, because a cut line can still look whole: "120 65 0 150" broken off
    // as "120 65 0 15" has four good numbers but the wrong time.
    if (split.cut && i + 1 == lines.size()) {
      error = lineNo(i) + "cut short (the file ends inside a key line)";
      return std::nullopt;
    }
    const auto f = words(lines[i]);
    if (f.size() != 4) {
      error = lineNo(i) + "a key line has four numbers: POLL CHAR SCAN MS";
      return std::nullopt;
    }
    if (f[0].starts_with('-')) {
      error = lineNo(i) + "a negative poll count";
      return std::nullopt;
    }
    const auto poll = number(f[0]), ch = number(f[1]), scan = number(f[2]), ms = number(f[3]);
    if (!poll || !ch || !scan || !ms) {
      error = lineNo(i) + "a key line has four whole numbers: POLL CHAR SCAN MS";
      return std::nullopt;
    }
    if (*ch > 255 || *scan > 255 || (*ch != 0 && *scan != 0)) {
      error =
          lineNo(i) +
          "not a key of the PC (CHAR and SCAN are 0 to 255, and a key with a character has SCAN 0)";
      return std::nullopt;
    }
    // The last key kept serves as the previous one, so polls grow strictly through the recording;
    // the first key may have any poll.
    if (!rec.keys.empty() && *poll <= rec.keys.back().poll) {
      error = lineNo(i) + "poll count " + std::to_string(*poll) +
              " is not after the previous key's " + std::to_string(rec.keys.back().poll);
      return std::nullopt;
    }
    // Reached only by a line that passed every check, so rec.keys stays in poll order without
    // sorting.
    rec.keys.push_back(RecordedKey{*poll, keyFor(*ch, *scan), *ms});
  }
  return rec;
}
