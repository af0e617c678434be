// SPDX-License-Identifier: MIT
// Screen lists: writing a screen against the one before, and reading them back one by one.
#include "platform/session/screen_list.h"

#include <charconv>
#include <utility>

#include "platform/files/printable.h"

namespace {

// The rows of an empty screen of the mode: what the first screen of a list, or the first after
// a change of mode, is written against.
void blankRows(DisplayMode mode, ScreenShot& s) {
  const ModeInfo& m = modeInfo(mode);
  s.rows.assign(static_cast<std::size_t>(m.rows), "");
  // One run of colour 0 across the row, in the form the colour rows use: "0*80" for 80 columns.
  s.colours.assign(static_cast<std::size_t>(m.rows), "0*" + std::to_string(m.cols));
}

std::optional<int> smallNumber(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12x" stops before the end, an empty word or one too large
  // for int sets ec, and "-3" is caught by its sign.
  if (ec != std::errc{} || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

bool readCursor(std::string_view rest, ScreenShot& s) {
  const auto a = rest.find(' ');
  if (a == std::string_view::npos) return false;
  const auto b = rest.find(' ', a + 1);
  if (b == std::string_view::npos) return false;
  const auto row = smallNumber(rest.substr(0, a));
  const auto col = smallNumber(rest.substr(a + 1, b - a - 1));
  const auto shown = rest.substr(b + 1);
  if (!row || !col || (shown != "shown" && shown != "hidden")) return false;
  // Nothing is stored until all three parts are valid, so a faulty line leaves the cursor as it
  // was.
  s.cursorRow = *row;
  s.cursorCol = *col;
  s.cursorShown = shown == "shown";
  return true;
}

}  // namespace

std::string screenListHeader() {
  return std::string(kScreenListFormat) + " " + std::to_string(kScreenListVersion) + "\n";
}

// Rows are compared by index, which relies on screens of the same mode having the same number of
// rows. If only row 5 changed, to "Hi", the only row line is "text 5 |Hi".
std::string screenListEntry(const ScreenShot& s, const ScreenShot* previous) {
  std::string out = "screen " + s.moment + "\nmode " + modeName(s.mode) + "\ncursor " +
                    cursorText(s) + "\npalette " + s.palette + "\npixels " + s.pixels + "\n";
  ScreenShot before;
  if (previous && previous->mode == s.mode)
    before = *previous;
  else
    blankRows(s.mode, before);
  // A row that has become empty is still written, as "text 5 |", or the reader would carry the old
  // text on. The bar marks where the row starts, so leading blanks are kept.
  for (std::size_t r = 0; r < s.rows.size(); ++r)
    if (s.rows[r] != before.rows[r])
      out += "text " + std::to_string(r + 1) + " |" + s.rows[r] + "\n";
  for (std::size_t r = 0; r < s.colours.size(); ++r)
    if (s.colours[r] != before.colours[r])
      out += "colours " + std::to_string(r + 1) + " " + s.colours[r] + "\n";
  return out;
}

bool ScreenListReader::open(const std::string& name, std::string& error) {
  return file_.open(name, kMaxScreenListBytes, error) && readHeader(error);
}

// With next set, the number is one past the last line counted, for faults met while fetching a
// line rather than in a line already in hand.
std::string ScreenListReader::lineNo(bool next) const {
  return "line " + std::to_string(file_.lineNumber() + (next ? 1 : 0)) + ": ";
}

bool ScreenListReader::readHeader(std::string& error) {
  std::string_view first;
  const LineFile::Next got = file_.next(first);
  if (got == LineFile::Next::end) {
    error = "line 1: empty file, not a screen list";
    return false;
  }
  if (got == LineFile::Next::cut) {
    error = "line 1: cut short";
    return false;
  }
  // The header is compared without its line feed, and in full, so a list of another version is
  // refused as well.
  if (got != LineFile::Next::line ||
      first != std::string_view(screenListHeader()).substr(0, screenListHeader().size() - 1)) {
    error = "line 1: not a screen list of this program (it does not begin with \"" +
            std::string(kScreenListFormat) + " " + std::to_string(kScreenListVersion) + "\")";
    return false;
  }
  // Also needed after a rewind: the first screen must build on blank rows, not on the last screen
  // read, and a line still held back must be dropped.
  haveScreen_ = haveAhead_ = false;
  return true;
}

bool ScreenListReader::line(std::string_view& text, std::string_view expected, std::string& error) {
  if (haveAhead_) {
    haveAhead_ = false;
    // The view points into ahead_ and holds only until ahead_ is assigned again.
    text = ahead_;
    return true;
  }
  switch (file_.next(text)) {
    case LineFile::Next::line:
      return true;
    case LineFile::Next::tooLong:
      error = lineNo(true) + "longer than " + std::to_string(kMaxLineBytes) + " bytes";
      return false;
    case LineFile::Next::failed:
      error = "cannot be read";
      return false;
    case LineFile::Next::end:
    case LineFile::Next::cut:
      break;
  }
  // Inside a screen the end of the file is a fault too, so end and cut share this message.
  error = lineNo(true) + "cut short, expected \"" + std::string(expected) + "\"";
  return false;
}

// The word must be followed by a space and its value: neither "mode" alone nor "modes text" passes
// for "mode". The result is a view into the line, to be used or copied before the next line is
// read.
bool ScreenListReader::field(std::string_view word, std::string_view& rest, std::string& error) {
  std::string_view text;
  if (!line(text, word, error)) return false;
  if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ') {
    error = lineNo() + "expected \"" + std::string(word) + " ...\"";
    return false;
  }
  rest = text.substr(word.size() + 1);
  return true;
}

// Reads the fixed fields in the order screenListEntry writes them, then the changed rows. It does
// not clear error, so the caller must pass it empty to tell the end of the list from a fault.
bool ScreenListReader::next(std::string& error) {
  std::string_view rest;
  if (!haveAhead_) {
    const LineFile::Next got = file_.next(rest);
    // Only here, between two screens, does the end of the file mean that the list is finished.
    if (got == LineFile::Next::end) return false;
    if (got != LineFile::Next::line) return line(rest, "screen", error);  // says what failed
    // Handed back through the look-ahead, so that field() below reads this line like the others.
    ahead_ = rest;
    haveAhead_ = true;
  }
  ScreenShot& s = current_;
  if (!field("screen", rest, error)) return false;
  s.moment = rest;
  if (!field("mode", rest, error)) return false;
  const auto mode = modeNamed(rest);
  if (!mode) {
    error = lineNo() + "unknown mode \"" + printable(rest) + "\"";
    return false;
  }
  // The rows carry on from the screen before in the same mode; a new mode starts empty.
  if (!haveScreen_ || s.mode != *mode) blankRows(*mode, s);
  // Set only after the comparison above, which needs the mode of the screen before.
  s.mode = *mode;
  haveScreen_ = true;
  if (!field("cursor", rest, error)) return false;
  if (!readCursor(rest, s)) {
    error = lineNo() + "expected \"cursor ROW COLUMN shown|hidden\"";
    return false;
  }
  if (!field("palette", rest, error)) return false;
  s.palette = rest;
  if (!field("pixels", rest, error)) return false;
  s.pixels = rest;
  // The rows that changed, each at most once, until the next screen.
  const auto rows = static_cast<std::size_t>(modeInfo(s.mode).rows);
  // Each half has 32 places, so a mode may have at most 32 rows: row 3 uses index 2 for its text
  // and 34 for its colours.
  std::array<bool, 64> given{};  // text rows first, colour rows after them
  for (;;) {
    std::string_view text;
    const LineFile::Next got = file_.next(text);
    // The last screen ends with the file. It counts as read, and the next call reports the end of
    // the list.
    if (got == LineFile::Next::end) return true;
    if (got != LineFile::Next::line) return line(text, "text ROW |...", error);
    // This line belongs to the next screen, so it is copied and kept for the next call.
    if (text.starts_with("screen ")) {
      ahead_ = text;
      haveAhead_ = true;
      return true;
    }
    const bool isText = text.starts_with("text ");
    if (!isText && !text.starts_with("colours ")) {
      error = lineNo() + "expected \"text ROW |...\" or \"colours ROW ...\"";
      return false;
    }
    // The lengths of "text " and "colours ", blank included.
    text.remove_prefix(isText ? 5 : 8);
    const auto space = text.find(' ');
    // Without a space, substr takes the whole remainder; the test below refuses that case whatever
    // the number is.
    const auto row = smallNumber(text.substr(0, space));
    if (space == std::string_view::npos || !row || *row < 1 ||
        static_cast<std::size_t>(*row) > rows) {
      error = lineNo() + "a row number from 1 to " + std::to_string(rows) + " and the row";
      return false;
    }
    text.remove_prefix(space + 1);
    if (isText && !text.starts_with('|')) {
      error = lineNo() + "a row of text begins with \"|\"";
      return false;
    }
    const std::size_t at = static_cast<std::size_t>(*row - 1);
    // exchange marks the row and returns whether it was marked before, in one step.
    if (std::exchange(given[at + (isText ? 0 : 32)], true)) {
      error = lineNo() + "row " + std::to_string(*row) + " is given twice in one screen";
      return false;
    }
    (isText ? s.rows : s.colours)[at] = isText ? text.substr(1) : text;
  }
}

// Leaves the reader at the end of the list, so rewind() has to come before the screens are read
// again. A fault also ends the loop, and only error tells the two apart.
bool ScreenListReader::checkToTheEnd(std::uint64_t& screens, std::string& error) {
  screens = 0;
  while (next(error)) ++screens;
  return error.empty();
}

bool ScreenListReader::rewind(std::string& error) {
  if (file_.rewind() && readHeader(error)) return true;
  // A file that will not rewind sets no message of its own here, while readHeader does.
  if (error.empty()) error = "cannot be read again";
  return false;
}
