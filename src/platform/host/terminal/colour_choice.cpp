// Colour depth from the environment and the nearest colours of the 256 and 16 colour sets.
#include "platform/host/terminal/colour_choice.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// The basic colours as a PC shows them, in the terminal's numbering, so the PC's own sixteen
// colours each find their exact match.
constexpr std::array<Rgb8, 16> kBasic = {{{0, 0, 0},       {170, 0, 0},    {0, 170, 0},    {170, 85, 0},
                                          {0, 0, 170},     {170, 0, 170},  {0, 170, 170},  {170, 170, 170},
                                          {85, 85, 85},    {255, 85, 85},  {85, 255, 85},  {255, 255, 85},
                                          {85, 85, 255},   {255, 85, 255}, {85, 255, 255}, {255, 255, 255}}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// A distance that weighs the components roughly as the eye does ("red mean" weighting).
int distance(Rgb8 a, Rgb8 b) {
  const int meanRed = (a.red + b.red) / 2;
  const int dr = a.red - b.red;
  const int dg = a.green - b.green;
  const int db = a.blue - b.blue;
  return (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
}

int nearestCubeStep(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value)) best = i;
  return best;
}

// The decimal forms of 0 to 255, every number a colour code holds: frames of pictures send
// tens of thousands of them.
struct Decimals {
  std::array<std::array<char, 4>, 256> text{};
  Decimals() {
    for (int n = 0; n < 256; ++n) {
      auto& t = text[n];
      int length = 0;
      if (n >= 100) t[length++] = static_cast<char>('0' + n / 100);
      if (n >= 10) t[length++] = static_cast<char>('0' + n / 10 % 10);
      t[length++] = static_cast<char>('0' + n % 10);
      t[3] = static_cast<char>(length);
    }
  }
};

void appendNumber(std::string& out, std::uint32_t n) {
  static const Decimals decimals;
  const auto& t = decimals.text[n & 0xFF];
  out.append(t.data(), static_cast<std::size_t>(t[3]));
}

}  // namespace

ColourDepth colourDepthFor(const char* colorterm, const char* term) {
  const std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::direct;
  const std::string_view t = term ? term : "";
  if (t.find("256color") != std::string_view::npos || t.find("direct") != std::string_view::npos)
    return ColourDepth::indexed256;
  return ColourDepth::basic16;
}

Rgb8 toRgb8(Rgb6 c) {
  // The DAC's 6 bits widened to 8 by repeating the top bits, so full scale stays full scale.
  const auto widen = [](std::uint8_t v) {
    const int six = v & 63;
    return static_cast<std::uint8_t>((six << 2) | (six >> 4));
  };
  return Rgb8{widen(c.red), widen(c.green), widen(c.blue)};
}

int nearest256(Rgb8 c) {
  const int r = nearestCubeStep(c.red);
  const int g = nearestCubeStep(c.green);
  const int b = nearestCubeStep(c.blue);
  const Rgb8 cube{static_cast<std::uint8_t>(kCubeLevels[r]), static_cast<std::uint8_t>(kCubeLevels[g]),
                  static_cast<std::uint8_t>(kCubeLevels[b])};
  // The gray ramp: 24 steps 8, 18, ... 238.
  const int mean = (c.red + c.green + c.blue) / 3;
  const int step = mean < 8 ? 0 : (mean > 238 ? 23 : (mean - 8 + 5) / 10);
  const auto level = static_cast<std::uint8_t>(8 + 10 * step);
  const Rgb8 gray{level, level, level};
  if (distance(c, gray) < distance(c, cube)) return 232 + step;
  return 16 + 36 * r + 6 * g + b;
}

int nearest16(Rgb8 c) {
  int best = 0;
  int bestDistance = distance(c, kBasic[0]);
  for (int i = 1; i < 16; ++i) {
    const int d = distance(c, kBasic[i]);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::uint32_t terminalColour(Rgb8 c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct: return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    case ColourDepth::indexed256: return static_cast<std::uint32_t>(nearest256(c));
    case ColourDepth::basic16: break;
  }
  return static_cast<std::uint32_t>(nearest16(c));
}

void appendColourParams(std::string& out, bool background, std::uint32_t colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      out += background ? "48;2;" : "38;2;";
      appendNumber(out, colour >> 16);
      out += ';';
      appendNumber(out, (colour >> 8) & 0xFF);
      out += ';';
      appendNumber(out, colour & 0xFF);
      return;
    case ColourDepth::indexed256:
      out += background ? "48;5;" : "38;5;";
      appendNumber(out, colour);
      return;
    case ColourDepth::basic16: break;
  }
  const std::uint32_t base = colour < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  appendNumber(out, base + colour % 8);
}
