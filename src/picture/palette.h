// SPDX-License-Identifier: MIT
// A picture's palette: read from the file, or the gray ramp of 24-bit pictures, and loaded.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/bitmap_header.h"

class InputFile;

// The palette bytes that follow the information header: 2, 16 or 256 entries for 1, 4 or 8
// bits per pixel, none for any other bit count. Bytes past the end of the file read as zero.
// Leaves the position at the start of the pixel data.
std::vector<std::uint8_t> readPalette(InputFile& file, const BitmapHeader& header);

// The 256 entries of the gray ramp, entryBytes (4 or 3) bytes each: index n shows gray n / 4.
std::vector<std::uint8_t> grayRamp(int entryBytes);

// The colour number setPaletteEntry takes for one palette entry's bytes: each component is
// divided by 4, then packed as blue * 65536 + green * 256 + red.
std::int32_t colourNumber(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

// Loads the palette bytes into the display, entry n (bytes entryBytes * n on: blue, green, red
// and, for 4-byte entries, a reserved byte) into index n, from index 0 upward. Indices beyond
// the bytes keep their colours.
void loadPalette(const std::vector<std::uint8_t>& bytes, int entryBytes);
