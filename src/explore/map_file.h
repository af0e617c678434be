// SPDX-License-Identifier: MIT
// MapRows, the map file "test.bzm" that fills it, and the wall test.
#pragma once

#include <array>
#include <string>

// The 23 text rows of the current map. Row i is drawn on screen row i from column 1, so
// character j of row i is the map cell at row i, column j.
struct MapRows {
  static constexpr int kCount = 23;
  std::array<std::string, kCount> rows;

  // Row i, counted from 1; a row number outside 1 to 23 reads as an empty row.
  const std::string& row(int i) const;
};

// The one MapRows of the run.
extern MapRows mapRows;

// Reads the 23 fields of "test.bzm" into mapRows, afresh at every new game. A missing file
// raises "File not found", a file that ends before the 23rd field "Input past end of file".
void loadMap();

// True when the column (from 1) lies within the text of that row of mapRows and holds one of
// the wall characters "|", "-" and "+". Every other cell is open floor, the cells past the
// end of a row included.
bool isWall(int row, int col);
