// SPDX-License-Identifier: MIT
// The file header and the two kinds of information header a picture may have.
#include "picture/bitmap_header.h"

#include "platform/files/files.h"
#include "platform/pc/pc_error.h"

namespace {

std::int32_t int32At(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t word16At(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::int16_t int16At(const std::uint8_t* p) { return static_cast<std::int16_t>(word16At(p)); }

constexpr std::uint64_t kInfoOffset = 14;

}  // namespace

BitmapHeader readBitmapHeader(InputFile& file) {
  // The file header (signature, size, offset of the pixels) is read and ignored: the pixels are
  // taken to follow the palette directly.
  std::uint8_t fileHeader[14];
  file.readAt(0, fileHeader, sizeof fileHeader);
  std::uint8_t sizeField[4];
  file.readAt(kInfoOffset, sizeField, sizeof sizeField);
  BitmapHeader header;
  // The kind of header is decided on the first two bytes of biSize alone.
  header.headerSize = int16At(sizeField);
  if (header.headerSize != 40 && header.headerSize != 12) raisePcError("Illegal function call");
  const bool core = header.headerSize == 12;
  std::uint8_t info[40];
  file.readAt(kInfoOffset, info, static_cast<std::size_t>(header.headerSize));
  header.biSize = int32At(info);
  if (core) {
    // The core header: width, height and bit count are 16-bit words, palette entries 3 bytes.
    header.width = word16At(info + 4);
    header.height = word16At(info + 6);
    header.bitCount = word16At(info + 10);
    header.paletteEntryBytes = 3;
  } else {
    header.width = int32At(info + 4);
    header.height = int32At(info + 8);
    header.bitCount = int16At(info + 14);
    header.compression = int32At(info + 16);
  }
  return header;
}

std::string_view compressionName(const BitmapHeader& header) {
  if (header.biSize != 40) return {};
  switch (header.compression) {
    case 0:
      return "None";
    case 1:
      return "Run Length - 8 Bits";
    case 2:
      return "Run Length - 4 Bits";
    default:
      return {};
  }
}
