// SPDX-License-Identifier: MIT
// Drawing without bright backgrounds: the foreground takes the bright colour where it can.
#include "platform/host/terminal/normal_backgrounds.h"

#include <utility>

namespace {

constexpr char32_t kLowerHalfBlock = U'\u2584';
constexpr char32_t kFullBlock = U'\u2588';

bool isBright(std::uint32_t colour) { return colour != kDefaultColour && colour >= 8; }

// A bright colour's normal form.
std::uint32_t normalOf(std::uint32_t colour) { return colour - 8; }

}  // namespace

void keepNormalBackgrounds(TermScreen& screen) {
  for (TermCell& cell : screen.cells) {
    if (!isBright(cell.background)) continue;
    if (cell.glyph == kUpperHalfBlock && !isBright(cell.foreground)) {
      std::swap(cell.foreground, cell.background);
      cell.glyph = kLowerHalfBlock;
    } else if (cell.glyph == U' ') {
      cell.glyph = kFullBlock;
      cell.foreground = cell.background;
      cell.background = normalOf(cell.background);
    } else {
      cell.background = normalOf(cell.background);
    }
  }
}
