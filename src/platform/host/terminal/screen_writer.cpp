// SPDX-License-Identifier: MIT
// Emitting changed cells: cursor moves, colour changes, glyphs, and the cursor at the end.
#include "platform/host/terminal/screen_writer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/pc/cp437.h"

namespace {

constexpr std::string_view kBeginFrame = "\x1b[?2026h";
constexpr std::string_view kEndFrame = "\x1b[?2026l";

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// The background of most blank cells: the screen is cleared in it, so those cells need nothing.
std::uint32_t clearingColour(const TermScreen& screen) {
  std::vector<std::pair<std::uint32_t, int>> counts;
  for (const TermCell& cell : screen.cells) {
    if (cell.glyph != U' ') continue;
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& c) { return c.first == cell.background; });
    if (it != counts.end())
      ++it->second;
    else if (counts.size() < 16)
      counts.emplace_back(cell.background, 1);
  }
  if (counts.empty()) return kDefaultColour;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace

void ScreenWriter::invalidate() {
  valid_ = false;
  cursorVisible_ = -1;
  penKnown_ = false;
  cursorRow_ = -1;
  cursorCol_ = -1;
}

void ScreenWriter::moveTo(int row, int col, std::string& out) {
  if (row == cursorRow_ && col == cursorCol_) return;
  out += "\x1b[";
  if (row == cursorRow_ && col > cursorCol_) {
    // Forward on the same row is shorter.
    if (col - cursorCol_ > 1) appendNumber(out, col - cursorCol_);
    out += 'C';
  } else {
    appendNumber(out, row + 1);
    if (col > 0) {
      out += ';';
      appendNumber(out, col + 1);
    }
    out += 'H';
  }
  cursorRow_ = row;
  cursorCol_ = col;
}

void ScreenWriter::setPen(const TermCell& cell, std::string& out) {
  // The parameters go straight into out; the sequence is taken back when none was needed.
  const std::size_t start = out.size();
  out += "\x1b[";
  const std::size_t first = out.size();
  const auto separate = [&] {
    if (out.size() > first) out += ';';
  };
  if (!penKnown_) {
    out += '0';
    pen_ = TermCell{};
    penKnown_ = true;
  }
  // A blank shows neither its foreground nor blinking, so those need not change for it.
  const bool visibleInk = cell.glyph != U' ';
  if (visibleInk && cell.blink != pen_.blink) {
    separate();
    out += cell.blink ? "5" : "25";
    pen_.blink = cell.blink;
  }
  const auto colour = [&](bool background, std::uint32_t value) {
    separate();
    if (value == kDefaultColour)
      out += background ? "49" : "39";
    else
      appendColourParams(out, background, value, depth_);
  };
  if (visibleInk && cell.foreground != pen_.foreground) {
    colour(false, cell.foreground);
    pen_.foreground = cell.foreground;
  }
  if (cell.background != pen_.background) {
    colour(true, cell.background);
    pen_.background = cell.background;
  }
  if (out.size() == first)
    out.resize(start);
  else
    out += 'm';
}

void ScreenWriter::update(const TermScreen& next, std::string& out) {
  const std::size_t body = out.size();
  const bool whole = !valid_ || next.cols != front_.cols || next.rows != front_.rows;
  std::uint32_t cleared = kDefaultColour;
  if (whole) {
    // Erasing fills the screen with the pen's background.
    cleared = clearingColour(next);
    penKnown_ = false;
    setPen(TermCell{U' ', kDefaultColour, cleared, false}, out);
    out += "\x1b[2J";
    front_ = next;
  }
  for (int row = 0; row < next.rows; ++row) {
    for (int col = 0; col < next.cols; ++col) {
      const TermCell& cell = next.at(row, col);
      TermCell& shown = front_.at(row, col);
      if (!whole && cell == shown) continue;
      if (whole && cell.glyph == U' ' && cell.background == cleared) continue;
      moveTo(row, col, out);
      setPen(cell, out);
      appendUtf8(out, cell.glyph);
      shown = cell;
      // The last column leaves the cursor where the terminal's wrap rules put it: not known.
      if (col + 1 < next.cols)
        ++cursorCol_;
      else
        cursorRow_ = cursorCol_ = -1;
    }
  }
  if (next.cursorShown) moveTo(next.cursorRow, next.cursorCol, out);
  const int visible = next.cursorShown ? 1 : 0;
  if (cursorVisible_ != visible) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursorVisible_ = visible;
  front_.cursorShown = next.cursorShown;
  front_.cursorRow = next.cursorRow;
  front_.cursorCol = next.cursorCol;
  valid_ = true;
  wrapFrame(out, body);
}

void wrapFrame(std::string& out, std::size_t from) {
  if (out.size() - from <= ScreenWriter::kUnwrappedFrameBytes) return;
  out.insert(from, kBeginFrame);
  out += kEndFrame;
}
