// SPDX-License-Identifier: MIT
// The picture viewer: one bitmap file shown until a key, then back to mode 12h.
#include "picture/show_picture.h"

#include "console/console.h"
#include "picture/bitmap_header.h"
#include "picture/graphics.h"
#include "picture/palette.h"
#include "picture/pixels.h"
#include "platform/files/files.h"
#include "platform/pc/machine.h"

namespace {

// The mode for a bit count, or 0 when the display stays in the mode it is in.
int graphicsModeFor(int bitCount) {
  switch (bitCount) {
    case 1:
      return kMode11h;
    case 4:
      return kMode12h;
    case 8:
    case 24:
      return kMode13h;
    default:
      return 0;
  }
}

}  // namespace

void showPicture(const std::string& fileName) {
  clearScreen();
  {
    // Read only: a missing picture ends the run with "File not found" and leaves no file.
    InputFile file(pc().folders, fileName);
    const BitmapHeader header = readBitmapHeader(file);
    std::vector<std::uint8_t> palette = readPalette(file, header);
    const std::string_view name = compressionName(header);
    // The name goes on the screen in the mode still in effect; compressed data is drawn as if
    // it were not compressed.
    if (!name.empty()) writeLine(name);
    if (const int mode = graphicsModeFor(header.bitCount); mode != 0) setGraphicsMode(mode);
    if (header.bitCount == 24) palette = grayRamp(header.paletteEntryBytes);
    loadPalette(palette, header.paletteEntryBytes);
    drawPixels(file, header);
  }
  nameScreen("Picture");
  waitForKey();
  // After a 4-bit picture the display is in mode 12h already: picture and palette stay.
  setGraphicsMode(kMode12h);
}
