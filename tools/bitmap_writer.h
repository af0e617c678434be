// SPDX-License-Identifier: MIT
// Writing bitmap files: the headers as the game's viewer reads them, the palette, the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bitmap {

// The fields of a bitmap file as written. With a biSize whose low 16 bits are 12 the file gets
// the 12-byte core header (16-bit width, height and bit count); otherwise the 40-byte
// information header, whatever biSize says.
struct Fields {
  std::int32_t biSize = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t bitCount = 8;
  std::int32_t compression = 0;
  std::string palette{};  // the palette bytes as stored
  std::string pixels{};   // the pixel bytes as stored
};

inline void putLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The whole file: file header, information header, palette, pixels.
inline std::string fileBytes(const Fields& f) {
  const bool core = (f.biSize & 0xFFFF) == 12;
  const std::size_t headerBytes = core ? 12 : 40;
  const std::size_t offBits = 14 + headerBytes + f.palette.size();
  std::string out = "BM";
  putLe(out, offBits + f.pixels.size(), 4);
  putLe(out, 0, 4);
  putLe(out, offBits, 4);
  putLe(out, static_cast<std::uint32_t>(f.biSize), 4);
  if (core) {
    putLe(out, static_cast<std::uint32_t>(f.width), 2);
    putLe(out, static_cast<std::uint32_t>(f.height), 2);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint16_t>(f.bitCount), 2);
  } else {
    putLe(out, static_cast<std::uint32_t>(f.width), 4);
    putLe(out, static_cast<std::uint32_t>(f.height), 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint16_t>(f.bitCount), 2);
    putLe(out, static_cast<std::uint32_t>(f.compression), 4);
    putLe(out, f.pixels.size(), 4);
    putLe(out, 2835, 4);  // 72 dots per inch, across and down
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
  }
  return out + f.palette + f.pixels;
}

// One palette colour of 8 bits per component.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Palette bytes: blue, green, red and a reserved zero for each colour.
inline std::string paletteBytes(const std::vector<Colour>& colours) {
  std::string out;
  for (const Colour& c : colours)
    out += {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red), 0};
  return out;
}

// The stored rows of a picture with 1, 4 or 8 bits per pixel, from its palette indices given
// top row first: bottom row first, most significant bits leftmost, each row filled up to a
// multiple of 4 bytes as the published format has it.
inline std::string packRows(int width, int height, int bitCount,
                            const std::vector<std::uint8_t>& indices) {
  const int perByte = 8 / bitCount;
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width + perByte - 1) / perByte + 3) / 4 * 4;
  std::string out;
  for (int y = height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      const int shift = 8 - bitCount * (x % perByte + 1);
      const auto index = static_cast<unsigned>(indices[static_cast<std::size_t>(y) * width + x]);
      row[static_cast<std::size_t>(x / perByte)] =
          static_cast<char>(static_cast<unsigned char>(row[x / perByte]) | index << shift);
    }
    out += row;
  }
  return out;
}

}  // namespace bitmap
