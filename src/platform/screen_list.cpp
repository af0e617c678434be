// SPDX-License-Identifier: MIT
// Screens as text: taking them from the display, writing, reading and comparing them.
#include "platform/screen_list.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/screen_text.h"

namespace {

// Each name given here must be known to geometryOf, since screenListEntry uses the geometry of a
// shot's mode without checking that there is one.
const char* modeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Vga11:
      return "11h";
    case DisplayMode::Vga12:
      return "12h";
    case DisplayMode::Vga13:
      return "13h";
    case DisplayMode::Text:
      break;
  }
  return "text";
}

// 64-bit FNV-1a, enough to tell two pictures or palettes apart in a regression check.
struct Digest {
  std::uint64_t h = 14695981039346656037ull;
  // The product wraps modulo 2 to the 64th, as unsigned arithmetic does, and each byte changes h
  // before the next is mixed in, so the order of the bytes counts.
  void add(std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; }
  std::string text() const {
    char out[20];
    // Zeros in front keep every digest 16 digits long; with the closing null that takes 17 of the
    // 20 bytes.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
  }
};

// Every entry of the palette counts, whether or not a cell on the screen uses it.
std::string paletteDigest(const Display& d) {
  Digest digest;
  for (const Rgb6& c : d.palette()) {
    digest.add(c.red);
    digest.add(c.green);
    digest.add(c.blue);
  }
  return digest.text();
}

// Only cells that show the framebuffer count: pixels under text are not seen.
std::string pixelDigest(const Display& d) {
  const ModeInfo& m = d.info();
  if (m.pixelWidth == 0) return "none";
  // The pixels go in cell by cell, not scan line by scan line; another order would give other
  // digests and no longer match the lists already written.
  Digest digest;
  bool any = false;
  for (int r = 1; r <= d.rows(); ++r)
    for (int c = 1; c <= d.cols(); ++c) {
      if (d.cell(r, c).isText) continue;
      any = true;
      // Cells count from 1 and pixels from 0: with cells 16 high, row 2 covers y 16 to 31. A
      // bottom cell reaching past the picture is cut at pixelHeight.
      for (int y = (r - 1) * m.cellHeight, yEnd = std::min(y + m.cellHeight, m.pixelHeight);
           y < yEnd; ++y)
        for (int x = (c - 1) * m.cellWidth, xEnd = x + m.cellWidth; x < xEnd; ++x)
          digest.add(d.pixel(x, y));
    }
  return any ? digest.text() : "none";
}

// A row's colours as runs, "7*28 0*52"; "." stands for cells that show pixels.
std::string colourRuns(const Display& d, int row) {
  std::string out;
  std::string run;
  int count = 0;
  auto flush = [&] {
    if (count == 0) return;
    if (!out.empty()) out += ' ';
    out += run + "*" + std::to_string(count);
  };
  for (int c = 1; c <= d.cols(); ++c) {
    const Cell& cell = d.cell(row, c);
    std::string now = cell.isText ? std::to_string(cell.colour) : ".";
    // run starts empty and no cell gives an empty string, so column 1 always opens a run; the
    // flush before it writes nothing, as count is still 0.
    if (now != run) {
      flush();
      run = std::move(now);
      count = 0;
    }
    ++count;
  }
  // The last run ends with the row, not with a change of colour, so the loop has not written it
  // yet.
  flush();
  return out;
}

struct Geometry {
  int cols;
  int rows;
};

// An unknown name gives nothing, which is how the reader refuses a mode. The rows bound the row
// numbers a list may use; the columns serve only for the colours of a blank row.
std::optional<Geometry> geometryOf(const std::string& mode) {
  if (mode == "text") return Geometry{80, 25};
  if (mode == "11h" || mode == "12h") return Geometry{80, 30};
  if (mode == "13h") return Geometry{40, 25};
  return std::nullopt;
}

// The rows of an empty screen of the mode: what the first screen of a list, or the first after
// a change of mode, is written against.
void blankRows(const Geometry& g, ScreenShot& s) {
  s.text.assign(static_cast<std::size_t>(g.rows), "");
  // Spelled exactly as colourRuns spells a row of text cells in colour 0, e.g. "0*80", so that
  // such a row counts as unchanged and is not written.
  s.colours.assign(static_cast<std::size_t>(g.rows), "0*" + std::to_string(g.cols));
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string cursorText(const ScreenShot& s) {
  return std::to_string(s.cursorRow) + " " + std::to_string(s.cursorCol) +
         (s.cursorShown ? " shown" : " hidden");
}

// The whole word must be a number: "12x" stops before the end, an empty word or one too large for
// an int sets ec, and a negative number is refused.
std::optional<int> smallNumber(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc{} || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

// Reads the list line by line; each step takes the next line or fails with its number.
class ListReader {
 public:
  // Keeps a view of the text and a reference to error, so both must outlive the reader.
  ListReader(std::string_view text, std::string& error) : text_(text), error_(error) {}

  std::optional<std::vector<ScreenShot>> read() {
    std::string_view line;
    if (!next(line))
      return fail(text_.empty() ? "empty file, not a screen list" : "cut short", true);
    // next() gives lines without their line feed, so the header is compared without its last
    // character. The version must match too.
    if (line != screenListHeader().substr(0, screenListHeader().size() - 1))
      return fail("not a screen list of this program (it does not begin with \"" +
                  std::string(kScreenListFormat) + " " + std::to_string(kScreenListVersion) +
                  "\")");
    std::vector<ScreenShot> shots;
    // A list with nothing after its header is valid and gives no screens.
    while (!atEnd()) {
      ScreenShot s;
      if (!screen(s)) return std::nullopt;
      shots.push_back(std::move(s));
    }
    return shots;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }

  bool next(std::string_view& line) {
    if (atEnd()) return false;
    const auto end = text_.find('\n', pos_);
    if (end == std::string_view::npos) return false;  // a last line without its line feed is cut
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }

  // A fault in the line last read, or, for a list cut short, in the line that should follow.
  std::nullopt_t fail(const std::string& what, bool cut = false) {
    error_ = "line " + std::to_string(lineNo_ + (cut ? 1 : 0)) + ": " + what;
    return std::nullopt;
  }

  // The next line, which must begin with the word and a blank; the rest is given back.
  bool field(std::string_view word, std::string_view& rest) {
    std::string_view line;
    // The comma discards what fail() returns, once it has set the error, and makes the result
    // false.
    if (!next(line)) return fail("cut short, expected \"" + std::string(word) + "\"", true), false;
    if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ')
      return fail("expected \"" + std::string(word) + " ...\""), false;
    rest = line.substr(word.size() + 1);
    return true;
  }

  bool screen(ScreenShot& s) {
    std::string_view rest;
    if (!field("screen", rest)) return false;
    s.moment = std::string(rest);
    if (!field("mode", rest)) return false;
    s.mode = std::string(rest);
    const auto geometry = geometryOf(s.mode);
    if (!geometry) return fail("unknown mode \"" + s.mode + "\""), false;
    // The writer leaves out rows equal to those of the screen before, so they are taken over here
    // and the row lines below replace only what changed. This must start from the same rows as
    // screenListEntry.
    if (previous_ && previous_->mode == s.mode) {
      s.text = previous_->text;
      s.colours = previous_->colours;
    } else {
      blankRows(*geometry, s);
    }
    if (!field("cursor", rest)) return false;
    if (!cursor(rest, s)) return fail("expected \"cursor ROW COLUMN shown|hidden\""), false;
    if (!field("palette", rest)) return false;
    s.palette = std::string(rest);
    if (!field("pixels", rest)) return false;
    s.pixels = std::string(rest);
    // The rows that changed, until the next screen.
    while (!atEnd() && !text_.substr(pos_).starts_with("screen ")) {
      std::string_view line;
      if (!next(line)) return fail("cut short inside a row", true), false;
      const bool isText = line.starts_with("text ");
      if (!isText && !line.starts_with("colours "))
        return fail("expected \"text ROW |...\" or \"colours ROW ...\""), false;
      // Drops "text " (5 characters) or "colours " (8). From "text 3 |Hi" this leaves "3 |Hi": the
      // blank is at 1, the row is 3, and "Hi" goes to index 2.
      line.remove_prefix(isText ? 5 : 8);
      const auto space = line.find(' ');
      const auto row = smallNumber(line.substr(0, space));
      // Without a blank, substr above took the whole line and may still have read a number, so the
      // missing blank is tested on its own.
      if (space == std::string_view::npos || !row || *row < 1 || *row > geometry->rows)
        return fail("a row number from 1 to " + std::to_string(geometry->rows) + " and the row"),
               false;
      line.remove_prefix(space + 1);
      // The bar shows where the text begins, so blanks at its start survive; "text 5 |" makes row
      // 5 empty.
      if (isText && !line.starts_with('|')) return fail("a row of text begins with \"|\""), false;
      (isText ? s.text : s.colours)[*row - 1] = std::string(isText ? line.substr(1) : line);
    }
    // Copied only once the row lines are in, so the next screen starts from complete rows; read()
    // then moves s into its list.
    previous_ = s;
    return true;
  }

  static bool cursor(std::string_view rest, ScreenShot& s) {
    const auto a = rest.find(' ');
    // If there is no first blank, a + 1 wraps to 0 and this search finds none either; the test
    // below refuses both cases.
    const auto b = rest.find(' ', a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) return false;
    const auto row = smallNumber(rest.substr(0, a));
    const auto col = smallNumber(rest.substr(a + 1, b - a - 1));
    const auto shown = rest.substr(b + 1);
    if (!row || !col || (shown != "shown" && shown != "hidden")) return false;
    s.cursorRow = *row;
    s.cursorCol = *col;
    s.cursorShown = shown == "shown";
    return true;
  }

  std::string_view text_;
  std::string& error_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
  // The last screen read in full; empty until the first one is done.
  std::optional<ScreenShot> previous_;
};

}  // namespace

ScreenShot screenShot(const Display& d, std::string moment) {
  ScreenShot s;
  s.moment = std::move(moment);
  s.mode = modeName(d.mode());
  s.cursorRow = d.cursorRow();
  s.cursorCol = d.cursorCol();
  s.cursorShown = d.cursorShown();
  s.palette = paletteDigest(d);
  s.pixels = pixelDigest(d);
  s.text = screenRows(d);
  // Row r lands at index r - 1, as in text. Both lists have one entry per display row, and that
  // number must agree with geometryOf, because screenListEntry compares them index by index with
  // blank rows of that size.
  for (int r = 1; r <= d.rows(); ++r) s.colours.push_back(colourRuns(d, r));
  return s;
}

std::string screenListHeader() {
  return std::string(kScreenListFormat) + " " + std::to_string(kScreenListVersion) + "\n";
}

// The five lines at the top are written for every screen, in the order ListReader::screen() asks
// for them; the two must change together. The moment must hold no line feed, since the list is
// read line by line.
std::string screenListEntry(const ScreenShot& s, const ScreenShot* previous) {
  std::string out = "screen " + s.moment + "\nmode " + s.mode + "\ncursor " + cursorText(s) +
                    "\npalette " + s.palette + "\npixels " + s.pixels + "\n";
  ScreenShot before;
  // With no screen before, or one in another mode, whose row count may differ, the comparison is
  // with a blank screen.
  if (previous && previous->mode == s.mode)
    before = *previous;
  else
    blankRows(*geometryOf(s.mode), before);
  // A row that has become empty differs from the one before and is written as a bare "|"; leaving
  // it out would bring the old text back on reading.
  for (std::size_t r = 0; r < s.text.size(); ++r)
    if (s.text[r] != before.text[r])
      out += "text " + std::to_string(r + 1) + " |" + s.text[r] + "\n";
  for (std::size_t r = 0; r < s.colours.size(); ++r)
    if (s.colours[r] != before.colours[r])
      out += "colours " + std::to_string(r + 1) + " " + s.colours[r] + "\n";
  return out;
}

std::optional<std::vector<ScreenShot>> readScreenList(std::string_view text, std::string& error) {
  return ListReader(text, error).read();
}

// Reports only the first difference found, and an empty string when the screens are alike. The
// mode is compared before the rows, so both shots have the same geometry by the time their rows
// are compared.
std::string firstDifference(const ScreenShot& expected, const ScreenShot& actual) {
  auto differ = [](const std::string& what, const std::string& want, const std::string& got) {
    return what + " " + got + " where " + want + " was expected";
  };
  if (expected.moment != actual.moment)
    return differ("it comes at", quoted(expected.moment), quoted(actual.moment));
  if (expected.mode != actual.mode)
    return differ("the display mode is", expected.mode, actual.mode);
  for (std::size_t r = 0; r < expected.text.size() && r < actual.text.size(); ++r)
    if (expected.text[r] != actual.text[r])
      return differ("row " + std::to_string(r + 1) + " reads", quoted(expected.text[r]),
                    quoted(actual.text[r]));
  for (std::size_t r = 0; r < expected.colours.size() && r < actual.colours.size(); ++r)
    if (expected.colours[r] != actual.colours[r])
      return differ("the colours of row " + std::to_string(r + 1) + " are", expected.colours[r],
                    actual.colours[r]);
  // Position and visibility are compared together, in the form the list writes them, e.g. "3 5
  // shown".
  if (cursorText(expected) != cursorText(actual))
    return differ("the cursor is", cursorText(expected), cursorText(actual));
  // Only digests are kept of the palette and the pixels, so the report can tell that they differ
  // but not where.
  if (expected.palette != actual.palette) return "the palette differs";
  if (expected.pixels != actual.pixels) return "the picture's pixels differ";
  return {};
}
