// SPDX-License-Identifier: MIT
// The emulated display turned into the pixels a VGA monitor shows.
#include "platform/shared/vga_frame.h"

#include <algorithm>
#include <array>

#include "platform/pc/dac_colour.h"
#include "platform/pc/vga_font.h"

namespace {

using Rgb = std::array<std::uint32_t, 256>;

// Turns a display into pixels, one per emulated pixel, by two routes: renderFrame sizes the frame
// and draws it whole, while renderBlinking redraws just the cells that can blink and returns the
// rectangle around them. The second never resizes, so the frame must already have been rendered
// from the same display. Both look colours up in a table built from the palette on each call, and
// draw the cursor after the cells it lies over. Cells count from 1, pixels from 0.
bool isText(const Display& display) { return display.mode() == DisplayMode::Text; }

Rgb rgbOfPalette(const Palette& palette) {
  Rgb rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = rgbOf(palette[i]);
  return rgb;
}

// The rectangle must lie inside both the display and the frame, since nothing here clips it.
void drawPixels(Frame& frame, const Display& display, const Rgb& rgb, int x0, int y0, int width,
                int height) {
  for (int y = y0; y < y0 + height; ++y) {
    const std::uint8_t* in = display.pixelRow(y) + x0;
    std::uint32_t* out = frame.pixels.data() + y * frame.width + x0;
    for (int x = 0; x < width; ++x) out[x] = rgb[in[x]];
  }
}

// One cell of the text screen: its glyph, dark while its blinking colour is off.
void drawTextCell(Frame& frame, const Display& display, const Rgb& rgb, BlinkPhase phase, int row,
                  int col) {
  const Cell& c = display.cell(row, col);
  // Colours 16 to 31 are colours 0 to 15 blinking.
  const bool dark = c.colour >= 16 && !phase.blinkingTextLit;
  // Colour 20 is drawn as 20 & 15 = 4 while lit; while dark its ink equals the background, colour
  // 0, so the glyph vanishes but its cell is still painted.
  const std::uint32_t ink = dark ? rgb[0] : rgb[c.colour & 15];
  const ModeInfo& info = display.info();
  const std::uint8_t* rows = glyphRows(c.ch, info.cellHeight);
  const int x0 = (col - 1) * info.cellWidth;
  const int y0 = (row - 1) * info.cellHeight;
  for (int y = 0; y < info.cellHeight; ++y) {
    std::uint32_t* out = frame.pixels.data() + (y0 + y) * frame.width + x0;
    // A glyph row's bits, the leftmost pixel in the top bit.
    for (int x = 0; x < info.cellWidth; ++x) out[x] = (rows[y] & (0x80 >> x)) ? ink : rgb[0];
  }
}

void drawCell(Frame& frame, const Display& display, const Rgb& rgb, BlinkPhase phase, int row,
              int col) {
  if (isText(display)) return drawTextCell(frame, display, rgb, phase, row, col);
  const ModeInfo& info = display.info();
  drawPixels(frame, display, rgb, (col - 1) * info.cellWidth, (row - 1) * info.cellHeight,
             info.cellWidth, info.cellHeight);
}

void drawCursor(Frame& frame, const Display& display, BlinkPhase phase) {
  // A dark cursor is not erased here: that relies on its cell having been redrawn first.
  if (!phase.cursorLit) return;
  const CursorMark mark = cursorMark(display);
  const Region& u = mark.underline;
  for (int y = u.y; y < u.y + u.height; ++y)
    std::fill_n(frame.pixels.begin() + y * frame.width + u.x, u.width, mark.rgb);
}

}  // namespace

CursorMark cursorMark(const Display& display) {
  if (!display.cursorShown()) return {};
  // Text colours drop the blink bit (23 gives 7); other modes use the palette index itself,
  // clamped to stay inside the table.
  const int colour =
      isText(display) ? (display.textColour() & 15) : std::clamp(display.textColour(), 0, 255);
  const ModeInfo& info = display.info();
  // The underline is the cell's bottom two pixel rows: for row 3 of 16-pixel cells, 3 * 16 - 2 =
  // 46, so rows 46 and 47.
  return {{(display.cursorCol() - 1) * info.cellWidth, display.cursorRow() * info.cellHeight - 2,
           info.cellWidth, 2},
          rgbOf(display.palette()[static_cast<std::size_t>(colour)])};
}

FrameSize frameSize(DisplayMode mode) {
  const ModeInfo& info = modeInfo(mode);
  if (info.pixelWidth > 0) return {info.pixelWidth, info.pixelHeight};
  return {info.cols * info.cellWidth, info.rows * info.cellHeight};
}

void renderFrame(const Display& display, BlinkPhase phase, Frame& frame) {
  const FrameSize size = frameSize(display.mode());
  frame.width = size.width;
  frame.height = size.height;
  frame.pixels.resize(static_cast<std::size_t>(size.width * size.height));
  const Rgb rgb = rgbOfPalette(display.palette());
  if (isText(display)) {
    for (int row = 1; row <= display.rows(); ++row)
      for (int col = 1; col <= display.cols(); ++col)
        drawTextCell(frame, display, rgb, phase, row, col);
  } else {
    drawPixels(frame, display, rgb, 0, 0, size.width, size.height);
  }
  drawCursor(frame, display, phase);
}

Region renderBlinking(const Display& display, BlinkPhase phase, Frame& frame) {
  const Rgb rgb = rgbOfPalette(display.palette());
  const ModeInfo& info = display.info();
  // The bounds start inside out, so the first cell redrawn sets all four, and bottom stays 0 if
  // none is.
  int top = display.rows() + 1;
  int bottom = 0;
  int left = display.cols() + 1;
  int right = 0;
  auto redraw = [&](int row, int col) {
    drawCell(frame, display, rgb, phase, row, col);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
    left = std::min(left, col);
    right = std::max(right, col);
  };
  if (isText(display))
    for (int row = 1; row <= display.rows(); ++row)
      for (int col = 1; col <= display.cols(); ++col)
        if (display.cell(row, col).colour >= 16) redraw(row, col);
  if (display.cursorShown()) {
    // Repainting the cell wipes the old underline, which would otherwise stay visible in the dark
    // phase.
    redraw(display.cursorRow(), display.cursorCol());
    drawCursor(frame, display, phase);
  }
  if (bottom == 0) return {};
  // Both end cells count: columns 3 to 5 at 8 pixels each give x = 16 and width 24.
  return {(left - 1) * info.cellWidth, (top - 1) * info.cellHeight,
          (right - left + 1) * info.cellWidth, (bottom - top + 1) * info.cellHeight};
}
