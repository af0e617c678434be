// SPDX-License-Identifier: MIT
// The lines of the text screen said once each, and the lines a text view shows.
#include "platform/shared/screen_transcript.h"

#include <string_view>

#include "platform/pc/screen_text.h"

namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> ScreenTranscript::newLines(const Display& display) {
  if (display.wipes() != wipes_) {
    said_.clear();
    wipes_ = display.wipes();
  }
  const std::uint64_t scrolled = display.scrolledSinceWipe();
  // Lines scrolled off the top are gone; none comes back.
  said_.erase(said_.begin(), said_.lower_bound(scrolled + 1));
  const std::vector<std::string> rows = screenRows(display);
  std::vector<std::string> lines;
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    // The console scrolls every row but the last, which keeps its place.
    const bool lastRow = r == static_cast<int>(rows.size());
    const std::uint64_t place = lastRow ? ~std::uint64_t{0} : scrolled + static_cast<unsigned>(r);
    const std::string_view text = trimmed(rows[r - 1]);
    if (text.empty()) {
      said_.erase(place);
      continue;
    }
    std::string& said = said_[place];
    if (said == text) continue;
    const std::string_view gained =
        !said.empty() && text.starts_with(said) ? trimmed(text.substr(said.size())) : text;
    if (!gained.empty()) lines.emplace_back(gained);
    said = text;
  }
  return lines;
}

std::vector<std::string> shownLines(const Display& display) {
  std::vector<std::string> lines;
  for (std::string& row : screenRows(display))
    if (!trimmed(row).empty()) lines.push_back(std::move(row));
  return lines;
}
