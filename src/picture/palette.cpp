// SPDX-License-Identifier: MIT
// Palettes: reading the file's entries, building the gray ramp and loading them into the VGA.
#include "picture/palette.h"

#include "picture/graphics.h"
#include "platform/files/files.h"

std::vector<std::uint8_t> readPalette(InputFile& file, const BitmapHeader& header) {
  int entries = 0;
  switch (header.bitCount) {
    case 1:
      entries = 2;
      break;
    case 4:
      entries = 16;
      break;
    case 8:
      entries = 256;
      break;
    default:
      return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entries * header.paletteEntryBytes));
  file.readAt(static_cast<std::uint64_t>(14 + header.headerSize), bytes.data(), bytes.size());
  return bytes;
}

std::vector<std::uint8_t> grayRamp(int entryBytes) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(256 * static_cast<std::size_t>(entryBytes));
  // Four entries per gray level: the three one-off entries differ from the first only in the
  // bits the DAC drops, so all four show the same gray.
  for (int i = 0; i < 64; ++i) {
    const auto j = static_cast<std::uint8_t>(4 * i);
    const auto k = static_cast<std::uint8_t>(j + 1);
    const std::uint8_t group[4][3] = {{j, j, j}, {j, j, k}, {j, k, j}, {k, j, j}};
    for (const auto& entry : group) {
      bytes.insert(bytes.end(), entry, entry + 3);
      if (entryBytes == 4) bytes.push_back(0);
    }
  }
  return bytes;
}

std::int32_t colourNumber(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  // The DAC has 6 bits per component: the low two bits of each byte are dropped.
  return (blue / 4) * 65536 + (green / 4) * 256 + red / 4;
}

void loadPalette(const std::vector<std::uint8_t>& bytes, int entryBytes) {
  const auto step = static_cast<std::size_t>(entryBytes);
  for (std::size_t n = 0; (n + 1) * step <= bytes.size(); ++n) {
    const std::uint8_t* entry = bytes.data() + n * step;
    setPaletteEntry(static_cast<int>(n), colourNumber(entry[0], entry[1], entry[2]));
  }
}
