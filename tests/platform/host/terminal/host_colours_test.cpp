// SPDX-License-Identifier: MIT
// One palette shows alike on every host: the terminal's colours and the window's pixels agree.
#include <gtest/gtest.h>

#include "platform/host/terminal/screen_image.h"
#include "platform/shared/vga_frame.h"

TEST(HostColours, TerminalAndWindowShowEveryDacLevelAlike) {
  for (int level = 0; level < 64; ++level) {
    SCOPED_TRACE(level);
    const auto c = static_cast<std::uint8_t>(level);
    Display d;
    d.setMode(DisplayMode::Vga12);
    d.setPaletteEntry(1, {c, static_cast<std::uint8_t>(63 - c), static_cast<std::uint8_t>(c / 2)});
    d.setPaletteEntry(2,
                      {static_cast<std::uint8_t>(c / 3), c, static_cast<std::uint8_t>(63 - c / 2)});
    d.putChar(1, 1, 219, 1);  // the full block: a cell all in its colour
    for (int y = 0; y < 16; ++y)
      for (int x = 8; x < 16; ++x) d.plotPixel(x, y, 2);
    Frame window;
    renderFrame(d, {}, window);
    TermScreen terminal;
    composeScreen(d, ColourDepth::direct, {80, 30}, terminal);
    EXPECT_EQ(terminal.at(0, 0).foreground, window.at(3, 5));
    EXPECT_EQ(terminal.at(0, 1).background, window.at(11, 12));
    EXPECT_EQ(terminal.at(0, 1).foreground, window.at(11, 2));
  }
}
