// SPDX-License-Identifier: MIT
// MapRows: the 23 text rows of the current map, as the walk and the wall test read them.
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
