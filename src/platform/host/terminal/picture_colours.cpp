// SPDX-License-Identifier: MIT
// Ordered dithering of a picture's half blocks over the 16 or 256 colours of a terminal.
#include "platform/host/terminal/picture_colours.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/host/terminal/oklab.h"
#include "platform/host/terminal/srgb_light.h"

namespace {

// The order in which the places of a 4x4 patch take the mix's colours, darkest first (Bayer's
// matrix): each step spreads the lighter colours as evenly as it can.
constexpr int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The OKLab distance below which two colours side by side look the same.
constexpr float kUnseenDistance = 0.02f;

struct Linear {
  float red;
  float green;
  float blue;
};

Linear linearOf(Rgb8 c) {
  return {static_cast<float>(linearLight(c.red)), static_cast<float>(linearLight(c.green)),
          static_cast<float>(linearLight(c.blue))};
}

Rgb8 srgbOf(const Linear& c) {
  const auto component = [](float v) {
    return srgbOfStep(static_cast<int>(std::lround(v * (kLightSteps - 1))));
  };
  return Rgb8{component(c.red), component(c.green), component(c.blue)};
}

// Each colour a terminal of a depth is sent (0 to 255) in linear light, and its lightness.
struct CodeColours {
  std::array<Linear, 256> linear{};
  std::array<float, 256> lightness{};
  explicit CodeColours(ColourDepth depth) {
    for (std::uint32_t code = 0; code < 256; ++code) {
      const Rgb8 shown = shownColour(code, depth);
      linear[code] = linearOf(shown);
      lightness[code] = toOklab(shown).l;
    }
  }
};

const CodeColours& codeColours(ColourDepth depth) {
  static const CodeColours basic(ColourDepth::basic16);
  static const CodeColours indexed(ColourDepth::indexed256);
  return depth == ColourDepth::indexed256 ? indexed : basic;
}

}  // namespace

PictureColours::Mix PictureColours::mixOf(Rgb8 colour) const {
  Mix mix{};
  // A colour the terminal has, or one it has so nearly that no eye tells them apart, is sent as
  // it is: a pattern would only add grain.
  const std::uint32_t own = terminalColour(colour, depth_);
  if (oklabDistance(toOklab(shownColour(own, depth_)), toOklab(colour)) <= kUnseenDistance) {
    mix.fill(own);
    return mix;
  }
  // Each colour of the mix is the terminal's nearest to the wanted colour plus what the colours
  // so far fall short of it (Knoll's pattern dithering), so that the mix's mean in linear light
  // comes to the wanted colour within a sixteenth of the distance between the terminal's colours.
  const CodeColours& codes = codeColours(depth_);
  const Linear want = linearOf(colour);
  Linear shortBy{0, 0, 0};
  for (std::uint32_t& chosen : mix) {
    chosen = terminalColour(
        srgbOf({want.red + shortBy.red, want.green + shortBy.green, want.blue + shortBy.blue}),
        depth_);
    const Linear& got = codes.linear[chosen & 0xFF];
    shortBy.red += want.red - got.red;
    shortBy.green += want.green - got.green;
    shortBy.blue += want.blue - got.blue;
  }
  // Darkest first, each colour's lightness found once.
  std::array<std::pair<float, std::uint32_t>, kMixed> byLightness{};
  for (std::size_t i = 0; i < mix.size(); ++i)
    byLightness[i] = {codes.lightness[mix[i] & 0xFF], mix[i]};
  std::stable_sort(byLightness.begin(), byLightness.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = byLightness[i].second;
  return mix;
}

std::uint32_t PictureColours::at(Rgb8 colour, int x, int y) {
  const std::uint32_t rgb =
      (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
  if (depth_ == ColourDepth::direct) return rgb;
  Slot& slot = slots_[colourSlot(rgb, kSlotBits)];
  if (slot.rgb != rgb) slot = Slot{rgb, mixOf(colour)};
  return slot.mix[static_cast<std::size_t>(kOrder[y & 3][x & 3])];
}
