// SPDX-License-Identifier: MIT
// Text snapshots of the display.
#include "platform/screen_text.h"

#include "platform/cp437.h"

// Turns the display's 1-based grid into strings. screenRows gives one UTF-8 string for each row,
// screenText joins those rows, and colourRow reads the cells of a single row directly.
std::vector<std::string> screenRows(const Display& display) {
  std::vector<std::string> rows;
  for (int r = 1; r <= display.rows(); ++r) {
    std::string line;
    for (int c = 1; c <= display.cols(); ++c) {
      const Cell& cell = display.cell(r, c);
      appendUtf8(line, cell.isText ? cp437ToUnicode(cell.ch) : U' ');
    }
    // In a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(std::move(line));
  }
  return rows;
}

std::string screenText(const Display& display) {
  auto rows = screenRows(display);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  return text;
}

std::string colourRow(const Display& display, int row) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int c = 1; c <= display.cols(); ++c) {
    const Cell& cell = display.cell(row, c);
    // The mask keeps the index within the 16 digits: colour 30 (0x1e) gives 'e'.
    out += cell.isText ? kDigits[cell.colour & 15] : '.';
  }
  return out;
}
