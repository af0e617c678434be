// SPDX-License-Identifier: MIT
// Text snapshots of the display.
#include "platform/pc/screen_text.h"

#include "platform/pc/cp437.h"

std::vector<std::string> screenRows(const Display& display) {
  std::vector<std::string> rows;
  for (int r = 1; r <= display.rows(); ++r) {
    std::string line;
    for (int c = 1; c <= display.cols(); ++c) {
      const Cell& cell = display.cell(r, c);
      appendUtf8(line, cell.isText ? cp437ToUnicode(cell.ch) : U' ');
    }
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps round to 0, so the whole line
    // is erased and the row reads as empty.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(std::move(line));
  }
  return rows;
}

// Works on its own copy, from which it drops rows; empty rows between others stay.
std::string joinedRows(std::vector<std::string> rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const auto& row : rows) text += row + "\n";
  return text;
}

std::string screenText(const Display& display) { return joinedRows(screenRows(display)); }
