// SPDX-License-Identifier: MIT
// The game's own pictures as shipped in data/: well-formed, filling their screens, drawn whole at
// start-up, and with a 16-colour palette under which the text screens after them stay readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "picture_host.h"
#include "reference_picture.h"
#include "support/game_dir.h"

namespace {

struct Header {
  std::int32_t biSize, width, height, compression;
  int bitCount;
};

Header headerOf(const std::string& file) {
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | static_cast<unsigned char>(file.at(at + static_cast<std::size_t>(i)));
    return static_cast<std::int32_t>(v);
  };
  return {u32(14), u32(18), u32(22), u32(30),
          static_cast<unsigned char>(file.at(28)) | static_cast<unsigned char>(file.at(29)) << 8};
}

DisplayMode modeFor(int bitCount) {
  return bitCount == 1   ? DisplayMode::Vga11
         : bitCount == 4 ? DisplayMode::Vga12
                         : DisplayMode::Vga13;
}

// Relative luminance of a 6-bit DAC colour, and the contrast ratio between two of them.
double luminance(Rgb6 c) {
  const auto linear = [](int v) {
    const double s = v / 63.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}
double contrast(Rgb6 a, Rgb6 b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const char* const kPictures[] = {"qvr.bmp", "bztrd.bmp", "end.bmp"};

TEST(GamePictures, AreUncompressedAndFillTheirScreenExactly) {
  GameDir dir;
  std::set<int> bitCounts;
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    dir.copyGameFile(name);
    const std::string file = dir.read(name);
    const Header h = headerOf(file);
    EXPECT_EQ(h.biSize, 40);
    EXPECT_EQ(h.compression, 0);
    bitCounts.insert(h.bitCount);
    const ModeInfo& screen = modeInfo(modeFor(h.bitCount));
    EXPECT_EQ(h.width, screen.pixelWidth);
    EXPECT_EQ(h.height, screen.pixelHeight);
    // Rows a multiple of 4 bytes, so the viewer, which skips no padding, draws them as stored.
    const int rowBytes = h.width * h.bitCount / 8;
    EXPECT_EQ(rowBytes % 4, 0);
    const std::size_t paletteBytes = h.bitCount == 24 ? 0 : 4u << h.bitCount;
    EXPECT_EQ(file.size(),
              54 + paletteBytes +
                  static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(h.height));
  }
  EXPECT_GE(bitCounts.size(), 3u)
      << "the three pictures use at least three of the bit counts 1, 4, 8 and 24";
  for (int bitCount : bitCounts)
    EXPECT_TRUE(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24) << bitCount;
}

TEST(GamePictures, ShownWholeOneAfterTheOtherAndLeaveReadableColours) {
  GameDir dir;
  dir.copyGameFiles();
  // Each picture shown twice in a row, as the start-up shows its two: from the text screen,
  // then from mode 12h with whatever palette the first one left.
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    const std::string file = dir.read(name);
    dir.write("qvr.bmp", file);
    dir.write("bztrd.bmp", file);
    PictureHost host;
    passStartUp(host);
    const GameRun run = runGame(host);
    EXPECT_TRUE(run.scriptRanOut) << run.end.report;
    ASSERT_GE(host.atKeys.size(), 3u);
    const ExpectedPicture first =
        expectedPicture(file, DisplayMode::Text, defaultPalette(DisplayMode::Text));
    EXPECT_EQ(differences(first, host.atKeys[0]), "");
    const ExpectedPicture second = expectedPicture(file, DisplayMode::Vga12, paletteAfter(first));
    EXPECT_EQ(differences(second, host.atKeys[1]), "");
    EXPECT_EQ(std::count(second.plotted.begin(), second.plotted.end(), true), 640 * 480)
        << "the picture covers the whole screen";
    // The main menu, the greetings, the map and the fights write in colours 7, 13 and 15 on
    // colour 0, in whatever palette the picture left.
    const Display& menu = host.atKeys[2];
    const Palette& p = menu.palette();
    EXPECT_LT(luminance(p[0]), 0.02);
    EXPECT_GE(contrast(p[7], p[0]), 7.0);
    EXPECT_GE(contrast(p[15], p[0]), 7.0);
    EXPECT_GE(contrast(p[13], p[0]), 4.5);
  }
}

}  // namespace
