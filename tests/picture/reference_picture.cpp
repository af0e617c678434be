// SPDX-License-Identifier: MIT
// The reference picture: each visible pixel looked up at its own offset in the file.
#include "reference_picture.h"

#include <cstdint>
#include <sstream>

#include "platform/pc/screen_text.h"
#include "platform/pc/vga_font.h"

namespace {

// Bytes past the end of the file are zero.
struct Bytes {
  // Held by reference, so the file's string must outlive this object.
  const std::string& file;
  // The cast to unsigned char keeps bytes from 0x80 up from turning into negative numbers.
  unsigned at(std::uint64_t offset) const {
    return offset < file.size() ? static_cast<unsigned char>(file[offset]) : 0u;
  }
  std::uint32_t u32(std::uint64_t offset) const {
    // Lowest byte first: the bytes 28 00 00 00 in hex give 40.
    return at(offset) | at(offset + 1) << 8 | at(offset + 2) << 16 | at(offset + 3) << 24;
  }
  unsigned u16(std::uint64_t offset) const { return at(offset) | at(offset + 1) << 8; }
};

}  // namespace

ExpectedPicture expectedPicture(const std::string& file, DisplayMode from,
                                const Palette& paletteBefore) {
  const Bytes b{file};
  ExpectedPicture e;
  e.mode = from;
  e.palette = paletteBefore;
  // Only the low 16 bits choose the header kind, so a size field of 0x10028 counts as 40 here.
  const auto headerSize = static_cast<std::int16_t>(b.u16(14));
  if (headerSize != 40 && headerSize != 12) {
    // The run stops before any mode switch, so the mode and palette handed in are still the
    // expected ones.
    e.stops = true;
    return e;
  }
  const bool core = headerSize == 12;
  // The full 32 bits are kept beside headerSize, because the compression name depends on the whole
  // field being 40.
  const auto biSize = static_cast<std::int32_t>(b.u32(14));
  const std::int64_t width =
      core ? std::int64_t{b.u16(18)} : std::int64_t{static_cast<std::int32_t>(b.u32(18))};
  const std::int64_t height =
      core ? std::int64_t{b.u16(20)} : std::int64_t{static_cast<std::int32_t>(b.u32(22))};
  // The core header has 16-bit width and height, which moves the bit count from offset 28 to
  // offset 24.
  const int bitCount = core ? static_cast<int>(b.u16(24)) : static_cast<std::int16_t>(b.u16(28));
  const auto compression = static_cast<std::int32_t>(b.u32(30));
  const std::uint64_t entryBytes = core ? 3 : 4;
  // The palette starts at byte 54 after the 40-byte header and at byte 26 after the core one.
  const std::uint64_t paletteStart = 14 + static_cast<std::uint64_t>(headerSize);

  // Pixels are stored in units: ppu pixels share one unit of bpu bytes. With 4 bits that is two
  // pixels in one byte, with 24 bits one pixel in three. A ppu left at 0 marks a bit count that is
  // not drawn.
  int entries = 0;
  int ppu = 0;
  std::uint64_t bpu = 1;
  switch (bitCount) {
    case 1:
      entries = 2;
      ppu = 8;
      e.mode = DisplayMode::Vga11;
      break;
    case 4:
      entries = 16;
      ppu = 2;
      e.mode = DisplayMode::Vga12;
      break;
    case 8:
      entries = 256;
      ppu = 1;
      e.mode = DisplayMode::Vga13;
      break;
    case 24:
      ppu = 1;
      bpu = 3;
      e.mode = DisplayMode::Vga13;
      break;
    default:
      break;
  }
  e.drawn = ppu != 0;
  // A mode switch loads the default palette, which the file then overwrites only for its own
  // entries. Without a switch the entries beyond those keep what paletteBefore held.
  if (e.mode != from) e.palette = defaultPalette(e.mode);
  for (int n = 0; n < entries; ++n) {
    const std::uint64_t p = paletteStart + static_cast<std::uint64_t>(n) * entryBytes;
    // The file stores blue, green, red, each 0 to 255; dividing by 4 gives the DAC's 0 to 63.
    e.palette[n] =
        Rgb6{static_cast<std::uint8_t>(b.at(p + 2) / 4), static_cast<std::uint8_t>(b.at(p + 1) / 4),
             static_cast<std::uint8_t>(b.at(p) / 4)};
  }
  if (bitCount == 24)
    for (int n = 0; n < 256; ++n)
      e.palette[n] = Rgb6{static_cast<std::uint8_t>(n / 4), static_cast<std::uint8_t>(n / 4),
                          static_cast<std::uint8_t>(n / 4)};

  if (biSize == 40 && compression == 0) e.firstRow = "None";
  if (biSize == 40 && compression == 1) e.firstRow = "Run Length - 8 Bits";
  if (biSize == 40 && compression == 2) e.firstRow = "Run Length - 4 Bits";
  // The pixel vectors stay empty from here, so a caller must check drawn before indexing them.
  if (!e.drawn) return e;
  const ModeInfo& screen = modeInfo(e.mode);
  e.pixels.assign(static_cast<std::size_t>(screen.pixelWidth * screen.pixelHeight), 0);
  e.plotted.assign(e.pixels.size(), false);
  e.changed.assign(e.pixels.size(), false);
  // Without a mode switch the name stays under the picture, drawn in glyphs on row 1.
  if (e.mode == from)
    for (std::size_t i = 0; i < e.firstRow.size(); ++i) {
      // In each glyph row the highest bit is the leftmost pixel.
      const std::uint8_t* rows =
          glyphRows(static_cast<std::uint8_t>(e.firstRow[i]), screen.cellHeight);
      for (int y = 0; y < screen.cellHeight; ++y)
        for (int x = 0; x < 8; ++x)
          if (rows[y] & (0x80 >> x))
            e.pixels[static_cast<std::size_t>(y * screen.pixelWidth) + i * 8 +
                     static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(screen.entryColour);
    }
  // With 24 bits entries is 0, so the pixels follow the header directly.
  const std::uint64_t pixelStart = paletteStart + static_cast<std::uint64_t>(entries) * entryBytes;
  // Rounded up to whole units: 3 pixels of 4 bits take (3 + 1) / 2 = 2 units. A width of 0 or less
  // gives no units, so nothing is plotted.
  const std::int64_t rowUnits = width > 0 ? (width + ppu - 1) / ppu : 0;
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(rowUnits) * bpu;
  for (std::int64_t y = 0; y < screen.pixelHeight && y < height; ++y) {
    // The limit is in units and not in pixels, so the last unit is drawn whole: a 1-bit picture 3
    // wide still plots 8 pixels.
    for (int x = 0; x < screen.pixelWidth && x / ppu < rowUnits; ++x) {
      // The bottom row is stored first. In an 8-bit picture 4 wide and 2 high with a 40-byte
      // header, pixels start at 54 + 1024 = 1078, so the top row starts at 1082.
      const std::uint64_t unit = pixelStart +
                                 static_cast<std::uint64_t>(height - 1 - y) * rowBytes +
                                 static_cast<std::uint64_t>(x / ppu) * bpu;
      unsigned colour = 0;
      switch (bitCount) {
        case 1:
          colour = (b.at(unit) >> (7 - x % 8)) & 1;
          break;
        case 4:
          colour = x % 2 == 0 ? b.at(unit) >> 4 : b.at(unit) & 15;
          break;
        case 8:
          colour = b.at(unit);
          break;
        case 24:
          // The average of the three bytes indexes the gray ramp: 30, 60 and 90 give entry 60.
          colour = (b.at(unit) + b.at(unit + 1) + b.at(unit + 2)) / 3;
          break;
        default:
          break;
      }
      const auto i = static_cast<std::size_t>(y * screen.pixelWidth + x);
      // Compared before the pixel is overwritten. Plotting the colour already there, such as 0 on
      // a cleared screen, does not count as a change.
      e.changed[i] = e.pixels[i] != colour;
      e.pixels[i] = static_cast<std::uint8_t>(colour);
      e.plotted[i] = true;
    }
  }
  return e;
}

Palette paletteAfter(const ExpectedPicture& shown) {
  return shown.mode == DisplayMode::Vga12 ? shown.palette : defaultPalette(DisplayMode::Vga12);
}

std::string differences(const ExpectedPicture& expected, const Display& display) {
  std::ostringstream out;
  if (display.mode() != expected.mode)
    out << "mode " << int(display.mode()) << " instead of " << int(expected.mode) << "; ";
  // All 256 entries are compared whatever the mode, but only the first difference is named.
  for (int n = 0; n < 256; ++n)
    if (!(display.palette()[n] == expected.palette[n])) {
      out << "palette entry " << n << " differs; ";
      break;
    }
  // An undrawn picture has no expected pixels to index, so only the text on row 1 is compared.
  if (!expected.drawn) {
    const std::string row1 = screenRows(display)[0];
    if (row1 != expected.firstRow)
      out << "row 1 is '" << row1 << "' instead of '" << expected.firstRow << "'; ";
    return out.str();
  }
  const ModeInfo& screen = display.info();
  int wrongPixels = 0;
  int wrongCells = 0;
  for (int y = 0; y < screen.pixelHeight; ++y)
    for (int x = 0; x < screen.pixelWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * screen.pixelWidth + x);
      // The counter goes up only for a wrong pixel, and just the first one is reported with its
      // place.
      if (display.pixel(x, y) != expected.pixels[i] && wrongPixels++ == 0)
        out << "first wrong pixel (" << x << ", " << y << "): " << int(display.pixel(x, y))
            << " instead of " << int(expected.pixels[i]) << "; ";
    }
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col) {
      // A cell stays plain text while none of its pixels has changed.
      bool changed = false;
      for (int y = (row - 1) * screen.cellHeight; y < row * screen.cellHeight; ++y)
        for (int x = (col - 1) * screen.cellWidth; x < col * screen.cellWidth; ++x)
          changed =
              changed || expected.changed[static_cast<std::size_t>(y * screen.pixelWidth + x)];
      // isText must be the opposite of changed, so equal values mean a wrong cell.
      if (display.cell(row, col).isText == changed) ++wrongCells;
    }
  if (wrongPixels > 0) out << wrongPixels << " wrong pixels; ";
  if (wrongCells > 0) out << wrongCells << " cells wrongly plain text or not; ";
  return out.str();
}
