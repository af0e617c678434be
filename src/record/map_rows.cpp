// SPDX-License-Identifier: MIT
// The rows of the map, by their number.
#include "record/map_rows.h"

const std::string& MapRows::row(int i) const {
  static const std::string kEmpty;
  return i >= 1 && i <= kCount ? rows[static_cast<std::size_t>(i - 1)] : kEmpty;
}
