// PNG files of RGB pictures, for the tools that show what the emulated screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One pixel: red, green, blue at 8 bits.
using Pixel = std::array<std::uint8_t, 3>;

// A colour packed as 0x00RRGGBB.
inline Pixel pixelOf(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

// An RGB picture, row by row from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

// Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Image& image);
