// SPDX-License-Identifier: MIT
// Comparing the run's screens with a screen list.
#include "platform/session/session_check.h"

#include "platform/files/printable.h"

namespace {

// Built up in place: a literal joined to a new string trips g++ 12's false -Wrestrict.
std::string quoted(const std::string& s) {
  std::string text = "\"";
  text += printable(s);
  text += '"';
  return text;
}

}  // namespace

// Checks run from the moment to the pixels and the first mismatch returns, so a later one stays
// unreported until the earlier is gone. Palette and pixels come last and are reported without
// their values.
std::string firstDifference(const ScreenShot& expected, const ScreenShot& actual) {
  auto differ = [](const std::string& what, const std::string& want, const std::string& got) {
    return what + " " + got + " where " + want + " was expected";
  };
  if (expected.moment != actual.moment)
    return differ("it comes at", quoted(expected.moment), quoted(actual.moment));
  if (expected.mode != actual.mode)
    return differ("the display mode is", modeName(expected.mode), modeName(actual.mode));
  // Reports count rows from 1: a mismatch at index 4 is given as row 5.
  for (std::size_t r = 0; r < expected.rows.size() && r < actual.rows.size(); ++r)
    if (expected.rows[r] != actual.rows[r])
      return differ("row " + std::to_string(r + 1) + " reads", quoted(expected.rows[r]),
                    quoted(actual.rows[r]));
  for (std::size_t r = 0; r < expected.colours.size() && r < actual.colours.size(); ++r)
    if (expected.colours[r] != actual.colours[r])
      return differ("the colours of row " + std::to_string(r + 1) + " are",
                    printable(expected.colours[r]), printable(actual.colours[r]));
  // Cursors are compared by their text form, so two that read the same count as alike.
  if (cursorText(expected) != cursorText(actual))
    return differ("the cursor is", cursorText(expected), cursorText(actual));
  if (expected.palette != actual.palette) return "the palette differs";
  if (expected.pixels != actual.pixels) return "the picture's pixels differ";
  return {};
}

bool ScreenCheck::open(const std::string& name, std::string& error) {
  name_ = printable(name);
  // The order matters: the full pass fills listed_, which compare() and ended() quote, and leaves
  // the reader at the end until rewind brings it back.
  return reader_.open(name, error) && reader_.checkToTheEnd(listed_, error) &&
         reader_.rewind(error);
}

std::string ScreenCheck::compare(const ScreenShot& shot) {
  // Counted before the list is read, so the first screen is number 1 and one beyond the list still
  // counts.
  const std::uint64_t n = ++taken_;
  const std::string which =
      name_ + ": screen " + std::to_string(n) + " (" + printable(shot.moment) + ")";
  std::string error;
  // A false next() with an empty error means the list has run out; with a text, the second reading
  // failed.
  if (!reader_.next(error)) {
    if (!error.empty()) return name_ + ": " + error;
    return which + " is not in the list, which has only " + std::to_string(listed_) + " screens";
  }
  const std::string difference = firstDifference(reader_.current(), shot);
  return difference.empty() ? std::string{} : which + " differs: " + difference;
}

std::string ScreenCheck::ended() const {
  // A run with too many screens was already reported by compare(), so only a shorter one is told
  // here.
  if (taken_ >= listed_) return {};
  return name_ + ": the run ended after " + std::to_string(taken_) + " screens, but the list has " +
         std::to_string(listed_);
}
