// SPDX-License-Identifier: MIT
// The colours of a picture's half blocks in a terminal of 16 or 256 colours: ordered dithering,
// so that an area keeps its average colour.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/terminal/colour_choice.h"
#include "platform/pc/dac_colour.h"

// Chooses the terminal colour of each half block of a picture (never of text). A colour the
// terminal has (or has within what an eye can tell apart) is sent as it is; any other is mixed from
// the terminal's colours by a 4x4 ordered pattern over the half blocks, chosen by eye (OKLab) and
// mixed in linear light as the eye mixes them, so that each 4x4 patch of one colour averages to it.
// In 24-bit colour every colour is sent as it is.
class PictureColours {
 public:
  explicit PictureColours(ColourDepth depth) : depth_(depth) {}

  // The colour as sent (terminalColour's form) for a half block of this colour at column x and
  // half row y of the terminal (two half rows a terminal row).
  std::uint32_t at(Rgb8 colour, int x, int y);

  // The side of the pattern: a patch of kPatternSide x kPatternSide half blocks of one colour
  // averages to that colour.
  static constexpr int kPatternSide = 4;

 private:
  static constexpr int kMixed = kPatternSide * kPatternSide;
  // The colours a colour is mixed from, darkest first: one for each place of the pattern.
  using Mix = std::array<std::uint32_t, kMixed>;
  Mix mixOf(Rgb8 colour) const;

  struct Slot {
    std::uint32_t rgb = ~0u;
    Mix mix{};
  };
  // Mixes found, remembered: a picture has few colours and finding a mix is the costly part.
  static constexpr int kSlotBits = 10;
  ColourDepth depth_;
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};
