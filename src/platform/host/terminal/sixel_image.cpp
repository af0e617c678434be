// SPDX-License-Identifier: MIT
// Encoding an image of palette indices as sixels: six rows at a time, one pass a colour, runs
// of one sixel repeated.
#include "platform/host/terminal/sixel_image.h"

#include <algorithm>
#include <vector>

namespace {

// Rows of pixels in one sixel: each is a character of 6 bits, from '?' (none set).
constexpr int kBand = 6;
constexpr char kNoSixel = '?';
// Runs at least this long are sent as a repeat ("!count" and the sixel): shorter, they cost more.
constexpr int kShortestRepeat = 4;

void appendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRepeat) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// A 0 to 255 component in the percent of a colour register, rounded.
int percent(std::uint8_t component) { return (component * 100 + 127) / 255; }

}  // namespace

void appendSixel(const PictureImage& image, std::string& out) {
  // DCS P1=0 (the aspect comes from the raster attributes), P2=1 (pixels not drawn stay as they
  // are), then "1;1 (1:1 pixels) and the image's size, so the terminal sets aside the area.
  out += "\x1bP0;1;0q\"1;1;";
  out += std::to_string(image.width);
  out += ';';
  out += std::to_string(image.height);
  // The colours used, from the palette, each in a register of its own counted from 1: register
  // 0 is the terminal's background in some terminals (as on the VT340), whatever it is set to.
  std::vector<bool> used(256, false);
  for (const std::uint8_t p : image.pixels) used[p] = true;
  std::vector<std::string> registers(256);
  int next = 1;
  for (std::size_t i = 0; i < 256; ++i) {
    if (!used[i]) continue;
    registers[i] = '#' + std::to_string(next++);
    const Rgb8 c = image.colours[i];
    out += registers[i] + ";2;" + std::to_string(percent(c.red)) + ';' +
           std::to_string(percent(c.green)) + ';' + std::to_string(percent(c.blue));
  }
  // The six bits of each colour at each column of the band, for the colours in it.
  const auto width = static_cast<std::size_t>(image.width);
  std::vector<std::uint8_t> bits(256 * width, 0);
  for (int top = 0; top < image.height; top += kBand) {
    const int rows = std::min(kBand, image.height - top);
    std::vector<bool> inBand(256, false);
    for (int r = 0; r < rows; ++r) {
      const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(top + r) * width;
      for (std::size_t x = 0; x < width; ++x) {
        if (!inBand[row[x]]) {
          inBand[row[x]] = true;
          std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>(row[x] * width), width, 0);
        }
        bits[row[x] * width + x] |= static_cast<std::uint8_t>(1 << r);
      }
    }
    bool firstColour = true;
    for (std::size_t colour = 0; colour < 256; ++colour) {
      if (!inBand[colour]) continue;
      const std::uint8_t* line = bits.data() + colour * width;
      std::size_t end = width;  // past the last column where the colour has a pixel
      while (end > 0 && line[end - 1] == 0) --end;
      // Each colour after the first goes back to the band's start ('$').
      if (!firstColour) out += '$';
      firstColour = false;
      out += registers[colour];
      for (std::size_t x = 0; x < end;) {
        std::size_t run = 1;
        while (x + run < end && line[x + run] == line[x]) ++run;
        appendRun(out, static_cast<char>(kNoSixel + line[x]), static_cast<int>(run));
        x += run;
      }
    }
    // The next band ('-'), none after the last.
    if (top + kBand < image.height) out += '-';
  }
  out += "\x1b\\";
}
