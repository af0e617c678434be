// SPDX-License-Identifier: MIT
// The graphics display operations on top of the emulated VGA.
#include "picture/graphics.h"

#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"

void setGraphicsMode(int mode) {
  switch (mode) {
    case kMode11h:
      pc().setMode(DisplayMode::Vga11);
      return;
    case kMode12h:
      pc().setMode(DisplayMode::Vga12);
      return;
    case kMode13h:
      pc().setMode(DisplayMode::Vga13);
      return;
    default:
      raisePcError("Illegal function call");
  }
}

void setPaletteEntry(int index, std::int32_t colour) {
  Display& display = pc().display;
  // The DAC takes 6 bits per component: 63 in each byte is the most a colour number may hold.
  constexpr std::int32_t kComponentBits = 0x3F3F3F;
  if (index < 0 || index > display.info().lastPaletteEntry || (colour & ~kComponentBits) != 0)
    raisePcError("Illegal function call");
  display.setPaletteEntry(index, Rgb6{static_cast<std::uint8_t>(colour & 0xFF),
                                      static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                                      static_cast<std::uint8_t>((colour >> 16) & 0xFF)});
}

void plotPixel(int x, int y, int colour) {
  Display& display = pc().display;
  // The VGA keeps only the bits its planes hold: 1 in mode 11h, 4 in 12h, 8 in 13h.
  display.plotPixel(x, y, static_cast<std::uint8_t>(colour & display.info().pixelMask));
}
