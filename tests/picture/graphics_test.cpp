// SPDX-License-Identifier: MIT
// The graphics display operations and the palette conversion the viewer draws with.
#include <gtest/gtest.h>

#include <functional>

#include "picture/graphics.h"
#include "picture/palette.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "support/start_machine.h"

namespace {

// Each test gets a freshly started machine on its own host, and d() looks the display up again at
// each call.
struct Graphics : ::testing::Test {
  ScriptedHost host;
  void SetUp() override { startMachine(host); }
  Display& d() { return pc().display; }
};

// Returns the message of the PcError the operation stops with, or an empty string when it runs
// through. Another kind of exception is not caught and fails the test.
std::string stopOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const PcError& error) {
    return error.message;
  }
  return "";
}

TEST(PaletteConversion, DropsTheLowTwoBitsAndPacksBlueGreenRed) {
  // The arguments are blue, green, red: 255 / 4 = 63 and 128 / 4 = 32, so the number is 63 * 65536
  // + 32 * 256 + 0.
  EXPECT_EQ(colourNumber(255, 128, 0), 4136960);
  EXPECT_EQ(colourNumber(3, 3, 3), 0);
  EXPECT_EQ(colourNumber(252, 253, 255), 63 * 65536 + 63 * 256 + 63);
  EXPECT_EQ(colourNumber(0, 0, 4), 1);
}

TEST(PaletteConversion, GrayRampHasFourEntriesForEachGray) {
  for (int entryBytes : {4, 3}) {
    const std::vector<std::uint8_t> ramp = grayRamp(entryBytes);
    ASSERT_EQ(ramp.size(), 256u * static_cast<std::size_t>(entryBytes));
    for (std::size_t n = 0; n < 256; ++n) {
      const std::uint8_t* e = ramp.data() + n * static_cast<std::size_t>(entryBytes);
      // Entries 0 to 3 are gray 0 and entries 252 to 255 are gray 63, the brightest a 6-bit DAC
      // holds.
      const auto gray = static_cast<std::int32_t>(n / 4);
      EXPECT_EQ(colourNumber(e[0], e[1], e[2]), gray * 65536 + gray * 256 + gray) << n;
      if (entryBytes == 4) {
        EXPECT_EQ(e[3], 0);
      }
    }
  }
}

TEST_F(Graphics, PaletteEntriesOutsideTheModeOrTheDacStop) {
  setGraphicsMode(kMode12h);
  // The same number as in the conversion test, taken apart again: red 0, green 32, blue 63.
  setPaletteEntry(15, 4136960);
  EXPECT_EQ(d().palette()[15], (Rgb6{0, 32, 63}));
  EXPECT_EQ(stopOf([] { setPaletteEntry(16, 0); }), "Illegal function call");
  EXPECT_EQ(stopOf([] { setPaletteEntry(-1, 0); }), "Illegal function call");
  // Red sits in the lowest byte and goes up to 63, so 64 is the first number that does not fit.
  EXPECT_EQ(stopOf([] { setPaletteEntry(0, 64); }), "Illegal function call");
  EXPECT_EQ(stopOf([] { setPaletteEntry(0, -1); }), "Illegal function call");
  setGraphicsMode(kMode11h);
  EXPECT_EQ(stopOf([] { setPaletteEntry(2, 0); }), "Illegal function call");
  setGraphicsMode(kMode13h);
  setPaletteEntry(255, 63 * 65536);
  EXPECT_EQ(d().palette()[255], (Rgb6{0, 0, 63}));
}

TEST_F(Graphics, ModesByTheirNumbersOnly) {
  setGraphicsMode(kMode13h);
  EXPECT_EQ(d().mode(), DisplayMode::Vga13);
  // This pixel is the marker: a real mode switch would clear it.
  d().plotPixel(1, 1, 9);
  setGraphicsMode(kMode13h);
  EXPECT_EQ(d().pixel(1, 1), 9) << "the mode in effect changes nothing";
  EXPECT_EQ(stopOf([] { setGraphicsMode(0x10); }), "Illegal function call");
  EXPECT_EQ(d().mode(), DisplayMode::Vga13);
}

TEST_F(Graphics, PixelsKeepTheBitsOfTheModeAndOffScreenPointsAreIgnored) {
  setGraphicsMode(kMode12h);
  // Mode 12h keeps four bits, so 0x1F becomes 15; mode 11h below keeps one, so 3 becomes 1.
  plotPixel(0, 0, 0x1F);
  EXPECT_EQ(d().pixel(0, 0), 15);
  setGraphicsMode(kMode11h);
  plotPixel(639, 479, 3);
  EXPECT_EQ(d().pixel(639, 479), 1);
  const std::uint64_t before = d().version();
  // Each point lies one step beyond a different edge of the 640 by 480 screen.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) plotPixel(x, y, 1);
  EXPECT_EQ(d().version(), before);
}

}  // namespace
