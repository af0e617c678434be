// SPDX-License-Identifier: MIT
// Picture screens as images for terminals with graphics: which screens, the scaling into the
// game's cells, and the sixel and kitty forms read back pixel for pixel.
#include <gtest/gtest.h>

#ifdef BZTRD_HAVE_ZLIB
#include <zlib.h>
#endif

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/terminal/kitty_image.h"
#include "platform/host/terminal/picture_image.h"
#include "platform/host/terminal/sixel_image.h"

namespace {

// A 13h screen whose pixels tell where they are: colour (x + 3y) mod 256.
Display numberedScreen() {
  Display d;
  d.setMode(DisplayMode::Vga13);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) d.plotPixel(x, y, static_cast<std::uint8_t>(x + 3 * y));
  return d;
}

TEST(PictureImage, OnlyScreensWithAPictureAreImages) {
  Display d;
  d.putChar(1, 1, 'A', 7);
  EXPECT_FALSE(showsPicture(d)) << "the text screen";
  d.setMode(DisplayMode::Vga12);
  d.putChar(1, 1, 'N', 15);
  EXPECT_FALSE(showsPicture(d)) << "text alone on a graphics screen";
  d.plotPixel(320, 240, 4);
  EXPECT_TRUE(showsPicture(d));
  d.putChar(16, 41, 'x', 15);
  EXPECT_FALSE(showsPicture(d)) << "the pixel written over by text";
}

TEST(PictureImage, TheScreenIsScaledByWholeMultiplesAndCentredOnColourZero) {
  const Display d = numberedScreen();
  struct Case {
    int width, height;         // the game's cells in pixels
    int x, y, scaleX, scaleY;  // where the screen goes and how large its pixels are
  };
  const Case cases[] = {
      {640, 480, 0, 40, 2, 2},     // 80 x 30 cells of 8 x 16
      {720, 540, 40, 70, 2, 2},    // of 9 x 18
      {1280, 960, 160, 80, 3, 4},  // of 16 x 32: 3 across, 4 down (3.6 rounded), as a monitor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    PictureImage image;
    composePicture(d, c.width, c.height, {0, 0, c.width, c.height}, image);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(image.colourCount, 256);
    for (int y = 0; y < c.height; y += 7)
      for (int x = 0; x < c.width; x += 5) {
        const int sx = (x - c.x) / c.scaleX;
        const int sy = (y - c.y) / c.scaleY;
        const bool inside = x >= c.x && y >= c.y && sx < 320 && sy < 200;
        ASSERT_EQ(image.at(x, y), inside ? d.pixel(sx, sy) : 0) << x << "," << y;
      }
  }
  // Cells too small for one pixel a pixel (80 x 30 of 6 x 13): the 4:3 picture that fits, each
  // pixel the nearest.
  Display twelve;
  twelve.setMode(DisplayMode::Vga12);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      twelve.plotPixel(x, y, static_cast<std::uint8_t>(1 + (x + y) % 15));
  PictureImage small;
  composePicture(twelve, 480, 390, {0, 0, 480, 390}, small);
  EXPECT_EQ(small.colourCount, 16);
  EXPECT_EQ(small.at(0, 15), twelve.pixel(0, 0));
  EXPECT_EQ(small.at(479, 374), twelve.pixel(639, 479));
  EXPECT_EQ(small.at(240, 200), twelve.pixel(320, 247));
  EXPECT_EQ(small.at(240, 5), 0);
  EXPECT_EQ(small.at(240, 380), 0);
  // The game's cells in the middle of a larger image: the screen in the middle of them.
  PictureImage larger;
  composePicture(twelve, 1000, 700, {100, 50, 800, 600}, larger);
  EXPECT_EQ(larger.at(180, 110), twelve.pixel(0, 0));
  EXPECT_EQ(larger.at(819, 589), twelve.pixel(639, 479));
  EXPECT_EQ(larger.at(179, 110), 0);
  EXPECT_EQ(larger.at(999, 699), 0);
}

// Reads a sixel image back: the colour (red, green, blue in percent) of each pixel.
std::vector<std::array<int, 3>> readSixel(std::string_view s, int width, int height) {
  std::vector<std::array<int, 3>> pixels(static_cast<std::size_t>(width * height), {-1, -1, -1});
  std::map<int, std::array<int, 3>> registers;
  EXPECT_TRUE(s.starts_with("\x1bP0;1;0q\"1;1;"));
  EXPECT_TRUE(s.ends_with("\x1b\\"));
  std::size_t at = s.find('#');
  int colour = 0, x = 0, top = 0;
  const auto number = [&] {
    int n = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') n = n * 10 + (s[at++] - '0');
    return n;
  };
  while (at < s.size() && s[at] != '\x1b') {
    const char c = s[at++];
    if (c == '#') {
      colour = number();
      if (s[at] == ';') {  // a colour's definition: 2 (RGB), then its components
        ++at;
        EXPECT_EQ(number(), 2);
        for (int i = 0; i < 3; ++i) {
          ++at;
          registers[colour][static_cast<std::size_t>(i)] = number();
        }
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      top += 6;
    } else {
      int repeat = 1;
      char sixel = c;
      if (c == '!') {
        repeat = number();
        sixel = s[at++];
      }
      for (int i = 0; i < repeat; ++i, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if ((sixel - '?') & (1 << bit) && top + bit < height && x < width)
            pixels[static_cast<std::size_t>((top + bit) * width + x)] = registers.at(colour);
    }
  }
  return pixels;
}

TEST(PictureImage, SixelsDrawEveryPixelInItsColour) {
  const Display d = numberedScreen();
  PictureImage image;
  composePicture(d, 643, 407, {0, 0, 643, 407}, image);  // neither side a multiple of anything
  std::string out;
  appendSixel(image, out);
  const auto read = readSixel(out, image.width, image.height);
  const auto percent = [](std::uint8_t c) { return (c * 100 + 127) / 255; };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb8 c = image.colours[image.at(x, y)];
      ASSERT_EQ(read[static_cast<std::size_t>(y * image.width + x)],
                (std::array<int, 3>{percent(c.red), percent(c.green), percent(c.blue)}))
          << x << "," << y;
    }
  // Register 0 is left alone: it is the background in some terminals.
  EXPECT_EQ(out.find("#0;"), std::string::npos);
  EXPECT_NE(out.find("#1;2;0;0;0"), std::string::npos) << "colour 0 in register 1";
}

std::string fromBase64(std::string_view text) {
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t v = digits.find(c);
    if (v == std::string_view::npos) break;
    bits = bits << 6 | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

struct KittyChunk {
  std::string keys;
  std::string payload;
};

// The escape codes of a kitty image, split into their keys and payloads.
std::vector<KittyChunk> kittyChunks(const std::string& out) {
  std::vector<KittyChunk> chunks;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find("\x1b\\", at);
    if (out.compare(at, 3, "\x1b_G") != 0 || end == std::string::npos) {
      ADD_FAILURE() << "no escape code at " << at;
      break;
    }
    const std::string chunk = out.substr(at + 3, end - at - 3);
    const std::size_t semicolon = chunk.find(';');
    chunks.push_back({chunk.substr(0, semicolon), chunk.substr(semicolon + 1)});
    at = end + 2;
  }
  return chunks;
}

std::size_t payloadSize(const std::vector<KittyChunk>& chunks) {
  std::size_t size = 0;
  for (const KittyChunk& chunk : chunks) size += chunk.payload.size();
  return size;
}

PictureImage composed(const Display& display, int width, int height) {
  PictureImage image;
  composePicture(display, width, height, {0, 0, width, height}, image);
  return image;
}

// A row of pixels in scattered colours whose data fills two or more chunks of 4096 base64 bytes
// exactly, as every 640x480 image does without zlib: found by widening the row, as how much zlib
// packs it depends on its version.
PictureImage wholeChunksImage() {
  PictureImage image;
  image.height = 1;
  image.colourCount = 256;
  std::uint32_t seed = 1;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (Rgb8& c : image.colours) {
    next();
    c = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
         static_cast<std::uint8_t>(seed >> 8)};
  }
  for (image.width = 1; image.width < 20000; ++image.width) {
    image.pixels.push_back(static_cast<std::uint8_t>(next() >> 23));
    if (image.width < 1536) continue;  // not two chunks even unpacked
    std::string out;
    appendKittyImage(image, out);
    const std::size_t size = payloadSize(kittyChunks(out));
    if (size >= 2 * 4096 && size % 4096 == 0) return image;
  }
  ADD_FAILURE() << "no width of row fills whole chunks";
  return image;
}

TEST(PictureImage, KittyImagesComeInChunksOfTheProtocolAndHoldEveryPixel) {
  const struct {
    const char* name;
    PictureImage image;
  } cases[] = {
      {"a picture in cells of 9 x 18", composed(numberedScreen(), 720, 540)},
      {"data that fills whole chunks", wholeChunksImage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureImage& image = c.image;
    std::string out;
    appendKittyImage(image, out);
    const std::vector<KittyChunk> chunks = kittyChunks(out);
    ASSERT_GT(chunks.size(), 1u);
    std::string data;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_LE(chunks[i].payload.size(), 4096u);
      // Only the last chunk ends the image; a terminal waits for more after any other.
      EXPECT_TRUE(chunks[i].keys.ends_with(i + 1 == chunks.size() ? "m=0" : "m=1"))
          << i << ": " << chunks[i].keys;
      data += chunks[i].payload;
    }
    const std::string& firstKeys = chunks.front().keys;
    const std::vector<std::string> keys = {"a=T",
                                           "f=24",
                                           "s=" + std::to_string(image.width),
                                           "v=" + std::to_string(image.height),
                                           "i=1",
                                           "q=2",
                                           "C=1"};
    for (const std::string& key : keys)
      EXPECT_NE(firstKeys.find(key + ","), std::string::npos) << key;
    const std::size_t rgbSize = static_cast<std::size_t>(image.width * image.height) * 3;
    std::string rgb = fromBase64(data);
    if (firstKeys.find("o=z") != std::string::npos) {
#ifdef BZTRD_HAVE_ZLIB
      std::string inflated(rgbSize, '\0');
      uLongf size = static_cast<uLongf>(inflated.size());
      ASSERT_EQ(
          uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                     reinterpret_cast<const Bytef*>(rgb.data()), static_cast<uLong>(rgb.size())),
          Z_OK);
      rgb = inflated;
#else
      FAIL() << "compressed, with no zlib to read it";
#endif
    }
    ASSERT_EQ(rgb.size(), rgbSize);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const Rgb8 colour = image.colours[image.at(x, y)];
        const std::size_t i = static_cast<std::size_t>(y * image.width + x) * 3;
        ASSERT_EQ(static_cast<std::uint8_t>(rgb[i]), colour.red) << x << "," << y;
        ASSERT_EQ(static_cast<std::uint8_t>(rgb[i + 1]), colour.green) << x << "," << y;
        ASSERT_EQ(static_cast<std::uint8_t>(rgb[i + 2]), colour.blue) << x << "," << y;
      }
  }
}

}  // namespace
