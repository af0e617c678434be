// SPDX-License-Identifier: MIT
// Field reading for typed lines.
#include "console/field.h"

// Cuts the one field out of a typed line, returning early for a blank line or an unclosed quote.
std::optional<std::string> readField(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return std::string{};
  std::string field;
  std::size_t rest;
  if (line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    field = line.substr(i + 1, close - i - 1);
    rest = close + 1;
  } else {
    const std::size_t comma = line.find(',', i);
    rest = comma == std::string_view::npos ? line.size() : comma;
    field = line.substr(i, rest - i);
    // For an empty field, as from ",a", the search gives npos, and npos + 1 wraps to 0, so erase
    // stays in range.
    field.erase(field.find_last_not_of(' ') + 1);
  }
  if (line.find_first_not_of(' ', rest) != std::string_view::npos) return std::nullopt;
  return field;
}
