// SPDX-License-Identifier: MIT
// Pixel rows: units read one after another, bottom row first, each plotted as it is read.
#include "picture/pixels.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/graphics.h"
#include "platform/files/files.h"
#include "platform/pc/machine.h"

namespace {

// What the viewer reads at a time, and how many pixels that gives.
struct Unit {
  int bytes = 0;
  int pixels = 0;
};

Unit unitFor(int bitCount) {
  switch (bitCount) {
    case 24:
      return {3, 1};
    case 8:
      return {1, 1};
    case 4:
      return {1, 2};
    case 1:
      return {1, 8};
    default:
      return {};
  }
}

// The colours of a row's units, every unit whole.
void decodeUnits(int bitCount, const std::vector<std::uint8_t>& units,
                 std::vector<std::uint8_t>& colours) {
  const std::size_t n = colours.size();
  switch (bitCount) {
    case 24:
      // The colour index is the pixel's brightness, which the gray ramp shows in 64 grays.
      for (std::size_t u = 0; u < n; ++u)
        colours[u] =
            static_cast<std::uint8_t>((units[3 * u] + units[3 * u + 1] + units[3 * u + 2]) / 3);
      break;
    case 8:
      std::copy_n(units.begin(), n, colours.begin());
      break;
    case 4:
      for (std::size_t u = 0; u < n / 2; ++u) {
        colours[2 * u] = static_cast<std::uint8_t>(units[u] >> 4);
        colours[2 * u + 1] = static_cast<std::uint8_t>(units[u] & 0x0F);
      }
      break;
    case 1:
      // The most significant bit is the leftmost pixel.
      for (std::size_t u = 0; u < n / 8; ++u)
        for (int k = 0; k < 8; ++k)
          colours[8 * u + 7 - k] = static_cast<std::uint8_t>((units[u] >> k) & 1);
      break;
    default:
      break;
  }
}

}  // namespace

void drawPixels(InputFile& file, const BitmapHeader& header) {
  const Unit unit = unitFor(header.bitCount);
  if (unit.bytes == 0 || header.width <= 0 || header.height <= 0) return;
  const ModeInfo& screen = pc().display.info();
  const std::int64_t rowUnits = (std::int64_t{header.width} + unit.pixels - 1) / unit.pixels;
  // A row is the bytes of its units and no more: the fill bytes that pad stored rows to a
  // multiple of 4 are not skipped, so such a picture is drawn shifted, as the game always drew it.
  // At most 2^31 rows of at most 3 * 2^31 bytes: every count below fits in 64 bits.
  const auto rowBytes = static_cast<std::uint64_t>(rowUnits * unit.bytes);
  // Only units that start on the screen are seen; the last of them may reach past its edge.
  const std::int64_t seenUnits =
      std::min<std::int64_t>(rowUnits, (screen.pixelWidth + unit.pixels - 1) / unit.pixels);
  const auto seenBytes = static_cast<std::size_t>(seenUnits * unit.bytes);
  const auto seenWidth =
      static_cast<int>(std::min<std::int64_t>(seenUnits * unit.pixels, screen.pixelWidth));
  const auto seenRows = static_cast<int>(std::min<std::int64_t>(header.height, screen.pixelHeight));
  std::vector<std::uint8_t> units(seenBytes);
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(seenUnits * unit.pixels));

  // The bottom rows of a picture taller than the screen fall below it: read, never seen.
  bool inFile = file.skip(static_cast<std::uint64_t>(header.height - seenRows) * rowBytes);
  for (int y = seenRows - 1; y >= 0; --y) {
    if (inFile) {
      file.read(units.data(), seenBytes);
      // The units past the right edge of the screen are read, never seen.
      inFile = file.skip(rowBytes - seenBytes) && !file.atEnd();
      decodeUnits(header.bitCount, units, colours);
    } else {
      // Every read from here on would give zero bytes: the rest of the picture is colour 0.
      std::fill(colours.begin(), colours.end(), 0);
    }
    for (int x = 0; x < seenWidth; ++x) plotPixel(x, y, colours[static_cast<std::size_t>(x)]);
  }
}
