// SPDX-License-Identifier: MIT
// The save read back, line by line in the number text forms, and the hero's cell tested on the
// map.
#include "explore/continue_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "console/number_form.h"
#include "console/random.h"
#include "explore/map_file.h"
#include "explore/new_game.h"
#include "explore/save_game.h"
#include "explore/walk_loop.h"
#include "platform/files/files.h"
#include "platform/files/printable.h"
#include "platform/files/save_link.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"

namespace {

constexpr std::size_t kSavedLines = std::size(kSavedCounts) + std::size(kSavedPositions);
// The longest save is ten lines of at most 16 bytes (" 1.234568E+07 " and CR LF); a file
// longer than this is no save, and no more of it is read.
constexpr std::size_t kLongestSave = 1024;
// The lines of the hero's column and row, counted from 1.
constexpr int kColumnLine = static_cast<int>(std::size(kSavedCounts)) + 1;
constexpr int kRowLine = kColumnLine + 1;

// The lines of the bytes without their line ends; a last line without one counts too.
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return lines;
}

// The body of a number form: the sign position (a blank or "-") and the trailing blank around
// at least one character; none when the line has not that shape.
std::optional<std::string> formBody(std::string_view line) {
  if (line.size() < 3 || (line.front() != ' ' && line.front() != '-') || line.back() != ' ')
    return std::nullopt;
  return std::string(line.substr(1, line.size() - 2));
}

// The value of a line in the integer text form, exactly as integerForm writes it.
std::optional<std::int16_t> integerIn(std::string_view line) {
  const auto body = formBody(line);
  constexpr std::size_t kMostDigits = 5;  // 32768, the largest magnitude of a 16-bit count
  if (!body || body->size() > kMostDigits ||
      body->find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long value = (line.front() == '-' ? -1 : 1) * std::strtol(body->c_str(), nullptr, 10);
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  const auto count = static_cast<std::int16_t>(value);
  if (integerForm(count) != line) return std::nullopt;  // "-0 " and leading zeros are no form
  return count;
}

// The value of a line in the single text form, exactly as singleForm writes it.
std::optional<float> singleIn(std::string_view line) {
  const auto body = formBody(line);
  // The form's own characters only: the number reader would take other spellings too.
  if (!body || body->find_first_not_of("0123456789.E+-infa") != std::string::npos)
    return std::nullopt;
  char* end = nullptr;
  const float magnitude = std::strtof(body->c_str(), &end);
  if (end != body->c_str() + body->size()) return std::nullopt;
  const float value = line.front() == '-' ? -magnitude : magnitude;
  if (singleForm(value) != line) return std::nullopt;
  return value;
}

std::string lineRefusal(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

std::string quoted(std::string_view text) { return "'" + printable(text) + "'"; }

// A number of a line in the single form as a sentence shows it: without the blanks around it.
std::string shownNumber(std::string_view line) {
  const std::string_view body = line.substr(1, line.size() - 2);
  return printable(line.front() == '-' ? "-" + std::string(body) : std::string(body));
}

// What is wrong with the hero's cell on the map; empty when it is floor inside the hero's area.
std::string cellRefusal(const GameState& saved, std::string_view columnLine,
                        std::string_view rowLine) {
  try {
    loadMap();
  } catch (const PcError&) {
    return {};
  }
  const std::string cell = "the hero's cell, column " + shownNumber(columnLine) + " and row " +
                           shownNumber(rowLine) + ",";
  const std::string lines =
      "lines " + std::to_string(kColumnLine) + " and " + std::to_string(kRowLine) + ": ";
  // Rounded as the walk rounds them, once they are known to be near the screen.
  constexpr float kFarOff = 1000;
  if (!(std::fabs(saved.posX) < kFarOff && std::fabs(saved.posY) < kFarOff))
    return lines + cell + " lies outside the map";
  const int row = roundToInt(saved.posY);
  const int column = roundToInt(saved.posX);
  if (!insideMapArea(row, column)) return lines + cell + " lies outside the map";
  // A new game's hero stands on the start cell whatever the map has there, and may save there.
  const bool startCell = row == roundToInt(kStartY) && column == roundToInt(kStartX);
  if (isWall(row, column) && !startCell) return lines + cell + " is a wall";
  return {};
}

}  // namespace

std::string saveRefusal(std::string_view bytes, GameState& saved) {
  if (bytes.empty()) return "the file is empty; a save has ten lines";
  const std::vector<std::string_view> lines = linesOf(bytes);
  const auto missing = [&](int number) {
    const std::size_t had = lines.size();
    return lineRefusal(number, "missing: the save ends after " + std::to_string(had) +
                                   (had == 1 ? " line" : " lines") + ", where a save has ten");
  };
  // The fields from their lines, in the file's order: the first line that is missing or not in
  // its form is the one named.
  int number = 0;
  const auto take = [&](const auto& fields, auto read, const char* form) -> std::string {
    for (const auto field : fields) {
      if (++number > static_cast<int>(lines.size())) return missing(number);
      const std::string_view text = lines[number - 1];
      const auto value = read(text);
      if (!value) return lineRefusal(number, quoted(text) + " is not " + form);
      saved.*field = *value;
    }
    return {};
  };
  if (std::string why = take(kSavedCounts, integerIn,
                             "a whole number as the game writes one, such as ' 100 ' or '-5 '");
      !why.empty())
    return why;
  if (std::string why = take(kSavedPositions, singleIn,
                             "a number as the game writes one, such as ' 20 ' or ' 12.5 '");
      !why.empty())
    return why;
  if (lines.size() > kSavedLines)
    return lineRefusal(kSavedLines + 1, "more than the ten lines of a save");
  return cellRefusal(saved, lines[kColumnLine - 1], lines[kRowLine - 1]);
}

namespace {

// Reads the save file at path into bytes and checks it; the refusal begins with refused.
std::string readSaveFile(const std::string& path, const std::string& refused, std::string& bytes,
                         GameState& saved) {
  bytes.clear();
  try {
    bytes = readOwnFile(path, kLongestSave);
  } catch (const PcError& error) {
    return refused + error.message;
  }
  if (bytes.size() > kLongestSave) return refused + "longer than any save";
  const std::string why = saveRefusal(bytes, saved);
  return why.empty() ? why : refused + why;
}

std::string refusedFrom(std::string_view where) {
  return "cannot continue the saved game " + std::string(where) + ": ";
}

}  // namespace

std::string readSaveToContinue(std::string& bytes, GameState& saved) {
  const std::string path = writePath(pc().folders, kSaveFileName);
  return readSaveFile(path, refusedFrom(printable(path)), bytes, saved);
}

std::string readSaveFrom(std::string_view from, std::string& bytes, GameState& saved) {
  // A file is named as the player named it, from where the player is.
  if (!isSaveLink(from))
    return readSaveFile(std::string(from), refusedFrom(printable(from)), bytes, saved);
  const std::string refused = refusedFrom("in the link");
  std::string why;
  const auto inLink = saveInLink(from, kLongestSave, why);
  if (!inLink) return refused + why;
  bytes = *inLink;
  why = saveRefusal(bytes, saved);
  return why.empty() ? why : refused + why;
}
