// SPDX-License-Identifier: MIT
// The window tests' pictures.
#include "test_pictures.h"

#include <png.h>

#include <vector>

#include "tools/bitmap_writer.h"

namespace {

// Dividing by 4 keeps the top six bits, 0 to 63, and the + 31 rounds the stretch back to 0 to 255
// to the nearest value. So 128 becomes 32 and then 8191 / 63 = 130, as do 129 to 131, while 0 and
// 255 stay as they are.
int widen(int eightBit) { return ((eightBit / 4) * 255 + 31) / 63; }

}  // namespace

std::string fourBitPicture() {
  std::vector<bitmap::Colour> palette;
  palette.reserve(16);
  for (int i = 0; i < 16; ++i)
    palette.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16),
                       static_cast<std::uint8_t>((i * 40) % 256)});
  std::vector<std::uint8_t> indices;
  // The indices run row by row from the top. Both quotients stay within 0 to 15, so every row uses
  // all 16 colours, and each band of 30 rows starts one colour further on.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      indices.push_back(static_cast<std::uint8_t>((x / 40 + y / 30) % 16));
  return bitmap::fileBytes({.width = 640,
                            .height = 480,
                            .bitCount = 4,
                            .palette = bitmap::paletteBytes(palette),
                            .pixels = bitmap::packRows(640, 480, 4, indices)});
}

std::string eightBitPicture() {
  std::vector<bitmap::Colour> palette;
  palette.reserve(256);
  for (int i = 0; i < 256; ++i)
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>((i * 7) % 256)});
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) indices.push_back(static_cast<std::uint8_t>((x + y) % 256));
  return bitmap::fileBytes({.width = 320,
                            .height = 200,
                            .bitCount = 8,
                            .palette = bitmap::paletteBytes(palette),
                            .pixels = bitmap::packRows(320, 200, 8, indices)});
}

std::string grayRampPicture() {
  std::string pixels;
  // The three bytes of a pixel are equal and all rows are alike, so neither channel order nor row
  // order can change this picture. A row is 960 bytes, a multiple of four, and needs no padding.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels += std::string(3, static_cast<char>(x * 255 / 319));
  return bitmap::fileBytes({.width = 320, .height = 200, .bitCount = 24, .pixels = pixels});
}

// Packs the widened components as 0xRRGGBB: (255, 128, 0) gives 0xFF8200.
std::uint32_t throughDac(int red, int green, int blue) {
  return static_cast<std::uint32_t>(widen(red) << 16 | widen(green) << 8 | widen(blue));
}

Frame readPng(const std::string& name) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Frame f;
  if (!png_image_begin_read_from_file(&image, name.c_str())) return f;
  // Must come after the header is read, which sets the format to the file's own, and before
  // PNG_IMAGE_SIZE, which depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return f;
  // The size is set only after decoding has succeeded, so both early returns hand back an
  // untouched frame.
  f.width = static_cast<int>(image.width);
  f.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    f.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  return f;
}
