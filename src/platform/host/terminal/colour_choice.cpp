// SPDX-License-Identifier: MIT
// Colour depth from the environment and the nearest colours of the 256 and 16 colour sets.
#include "platform/host/terminal/colour_choice.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/host/terminal/oklab.h"

namespace {

// The basic colours as a PC shows them, in the terminal's numbering, so the PC's own sixteen
// colours each find their exact match.
constexpr std::array<Rgb8, 16> kBasic = {{{0, 0, 0},
                                          {170, 0, 0},
                                          {0, 170, 0},
                                          {170, 85, 0},
                                          {0, 0, 170},
                                          {170, 0, 170},
                                          {0, 170, 170},
                                          {170, 170, 170},
                                          {85, 85, 85},
                                          {255, 85, 85},
                                          {85, 255, 85},
                                          {255, 255, 85},
                                          {85, 85, 255},
                                          {255, 85, 255},
                                          {85, 255, 255},
                                          {255, 255, 255}}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// chromaWeight above 1 keeps hues at the cost of lightness: with only 16 colours an orange had
// better stay a red or yellow than turn gray.
float distance(const Oklab& x, const Oklab& y, float chromaWeight = 1.0f) {
  const float dl = x.l - y.l;
  const float da = x.a - y.a;
  const float db = x.b - y.b;
  // Left squared, since callers only compare distances and a square root would not change their
  // order.
  return dl * dl + chromaWeight * (da * da + db * db);
}

// Takes 16 to 255 only; a smaller index would make n negative and read before kCubeLevels. The
// grays run from 8 at 232 to 238 at 255. In the cube, red is the most significant base-6 digit:
// 203 gives n = 187, digits 5, 1, 1, hence 255, 95, 95.
Rgb8 fixedColour(int index) {
  if (index >= 232) {
    const auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return Rgb8{v, v, v};
  }
  const int n = index - 16;
  return Rgb8{static_cast<std::uint8_t>(kCubeLevels[n / 36]),
              static_cast<std::uint8_t>(kCubeLevels[n / 6 % 6]),
              static_cast<std::uint8_t>(kCubeLevels[n % 6])};
}

struct LabTables {
  std::array<Oklab, 256> fixed{};  // 16 to 255 used
  std::array<Oklab, 16> basic{};
  LabTables() {
    for (int i = 16; i < 256; ++i) fixed[i] = toOklab(fixedColour(i));
    for (int i = 0; i < 16; ++i) basic[i] = toOklab(kBasic[i]);
  }
};

const LabTables& labTables() {
  // Built on the first call and shared afterwards, so the conversions to Oklab are done once; the
  // language makes this initialisation safe between threads.
  static const LabTables tables;
  return tables;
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
      // Three digits at most leave the last char free for the length, stored as a plain number,
      // not a digit. The text has no terminating null, so it must be appended by length.
      t[3] = static_cast<char>(length);
    }
  }
};

void appendNumber(std::string& out, std::uint32_t n) {
  static const Decimals decimals;
  // The mask keeps the index inside the table whatever the caller passes; only the low byte is
  // written.
  const auto& t = decimals.text[n & 0xFF];
  out.append(t.data(), static_cast<std::size_t>(t[3]));
}

}  // namespace

// The order of the tests decides: COLORTERM wins over TERM, and the linux test comes before the
// search for 256color, so a TERM of linux-256color still gives linuxConsole. COLORTERM must match
// exactly, while 256color or direct may stand anywhere in TERM.
ColourDepth colourDepthFor(const char* colorterm, const char* term) {
  const std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::direct;
  const std::string_view t = term ? term : "";
  if (t == "linux" || t.starts_with("linux-")) return ColourDepth::linuxConsole;
  if (t.find("256color") != std::string_view::npos || t.find("direct") != std::string_view::npos)
    return ColourDepth::indexed256;
  return ColourDepth::basic16;
}

// Measures at most ten candidates instead of all 240: two levels for each component make eight
// cube colours, and two grays follow. Entry 16 only seeds the search. The strict comparison keeps
// the earlier candidate on a tie, so a cube colour wins over an equally near gray.
int nearest256(Rgb8 c) {
  const LabTables& t = labTables();
  const Oklab lab = toOklab(c);
  int best = 16;
  float bestDistance = distance(lab, t.fixed[16]);
  const auto consider = [&](int index) {
    const float d = distance(lab, t.fixed[index]);
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  };
  // The cube levels on either side of each component, and the grays on either side of its mean.
  const auto around = [](int value) {
    // For 100 this gives levels 1 and 2 (95 and 135). At 255 both are 5, and the repeated
    // candidates cost time but change nothing.
    int low = 0;
    while (low < 5 && kCubeLevels[low + 1] <= value) ++low;
    return std::array<int, 2>{low, std::min(low + 1, 5)};
  };
  for (const int r : around(c.red))
    for (const int g : around(c.green))
      for (const int b : around(c.blue)) consider(16 + 36 * r + 6 * g + b);
  const int mean = (c.red + c.green + c.blue) / 3;
  // A mean of 120 gives step 11, so entries 243 and 244 (grays 118 and 128) are tried. The clamp
  // holds means below 8 at the first gray and 255, which would give step 24, at the last.
  const int gray = std::clamp((mean - 8) / 10, 0, 23);
  consider(232 + gray);
  consider(232 + std::min(gray + 1, 23));
  return best;
}

int nearest16(Rgb8 c) {
  const LabTables& t = labTables();
  const Oklab lab = toOklab(c);
  int best = 0;
  // The seed and the loop must use the same weight, or their distances could not be compared.
  constexpr float kChromaWeight = 3.0f;
  float bestDistance = distance(lab, t.basic[0], kChromaWeight);
  for (int i = 1; i < 16; ++i) {
    const float d = distance(lab, t.basic[i], kChromaWeight);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

Rgb8 shownColour(std::uint32_t code, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      return Rgb8{static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 8),
                  static_cast<std::uint8_t>(code)};
    case ColourDepth::indexed256:
      // Codes below 16 are not in the cube or the ramp, so they leave the switch for the basic
      // table.
      if (code >= 16) return fixedColour(static_cast<int>(code & 0xFF));
      break;
    case ColourDepth::basic16:
    case ColourDepth::linuxConsole:
      break;
  }
  return kBasic[code & 15];
}

std::uint32_t terminalColour(Rgb8 c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct:
      return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
    case ColourDepth::indexed256:
      return static_cast<std::uint32_t>(nearest256(c));
    case ColourDepth::basic16:
    case ColourDepth::linuxConsole:
      break;
  }
  return static_cast<std::uint32_t>(nearest16(c));
}

void appendColourParams(std::string& out, bool background, std::uint32_t colour,
                        ColourDepth depth) {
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
    case ColourDepth::basic16:
    case ColourDepth::linuxConsole:
      break;
  }
  // The base picks the normal or bright range and the remainder the colour in it: 9 in the
  // foreground is 90 + 1 = 91, 4 in the background 40 + 4 = 44.
  const std::uint32_t base = colour < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  appendNumber(out, base + colour % 8);
}
