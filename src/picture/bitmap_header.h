// SPDX-License-Identifier: MIT
// Reading a bitmap file's headers: which header it has, its size, bit count and compression.
#pragma once

#include <cstdint>
#include <string_view>

class InputFile;

// What the viewer takes from the headers.
struct BitmapHeader {
  int headerSize = 0;       // the low 16 bits of biSize, signed: 40 or 12
  std::int32_t biSize = 0;  // all four bytes
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitCount = 0;
  std::int32_t compression = 0;
  int paletteEntryBytes = 4;  // 4 after the 40-byte header, 3 after the 12-byte core header
};

// Reads the file header and the information header from the start of the file, leaving the
// position right after the information header. A header size other than 40 or 12 ends the run
// with "Illegal function call".
BitmapHeader readBitmapHeader(InputFile& file);

// The name written for the compression ("None", "Run Length - 8 Bits", "Run Length - 4 Bits"),
// or empty: only a biSize of exactly 40 with compression 0, 1 or 2 has one.
std::string_view compressionName(const BitmapHeader& header);
