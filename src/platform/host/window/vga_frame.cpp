// The emulated display turned into the pixels a VGA monitor shows.
#include "platform/host/window/vga_frame.h"

#include <algorithm>
#include <array>

#include "platform/host/window/vga_font.h"

namespace {

// Draws the display cell by cell through a colour table built from the palette on each call.
// renderFrame sizes the frame and draws every cell, then the cursor on top; renderBlinking later
// redraws just the blinking cells in that same frame and returns the rectangle around them. The
// blink phase is passed in, so the drawing itself reads no clock: blinkPhaseAt and nextBlinkChange
// do the timing. Rows and columns count from 1, pixels from 0.
constexpr int kCellWidth = 8;
constexpr int kRefreshHz = 70;
constexpr int kCursorFrames = 8;
constexpr int kBlinkTextFrames = 16;

using Rgb = std::array<std::uint32_t, 256>;

int cellHeightOf(const Display& display) {
  // The text screen has no framebuffer of its own; its cells are drawn 8x16 like mode 12h's.
  return display.mode() == DisplayMode::Text ? 16 : display.info().cellHeight;
}

void drawGlyph(Frame& frame, int x0, int y0, int height, std::uint8_t ch, std::uint32_t ink,
               std::uint32_t paper) {
  const std::uint8_t* rows = glyphRows(ch, height);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = frame.pixels.data() + (y0 + y) * frame.width + x0;
    // The top bit is the leftmost pixel: a row byte of 0xC0 inks the first two pixels and leaves
    // six in the paper colour.
    for (int x = 0; x < kCellWidth; ++x) out[x] = (rows[y] & (0x80 >> x)) ? ink : paper;
  }
}

void drawPixels(Frame& frame, const Display& display, const Rgb& rgb, int x0, int y0, int height) {
  for (int y = y0; y < y0 + height; ++y) {
    const std::uint8_t* in = display.pixelRow(y) + x0;
    std::uint32_t* out = frame.pixels.data() + y * frame.width + x0;
    for (int x = 0; x < kCellWidth; ++x) out[x] = rgb[in[x]];
  }
}

Rgb rgbOfPalette(const Palette& palette) {
  Rgb rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = rgbOf(palette[i]);
  return rgb;
}

void drawCell(Frame& frame, const Display& display, const Rgb& rgb, BlinkPhase phase, int row, int col) {
  const bool text = display.mode() == DisplayMode::Text;
  const int cellHeight = cellHeightOf(display);
  const Cell& c = display.cell(row, col);
  const int x0 = (col - 1) * kCellWidth;
  const int y0 = (row - 1) * cellHeight;
  if (!c.isText && !text) {
    drawPixels(frame, display, rgb, x0, y0, cellHeight);
    return;
  }
  // On the text screen, colours 16 to 31 are colours 0 to 15 blinking.
  const bool dark = text && c.color >= 16 && !phase.blinkingTextLit;
  // Colour 20 on the text screen is drawn as 4; in the other modes the number indexes the palette
  // unmasked. A dark blinking character gets colour 0 as its ink, the same as its paper, so it
  // vanishes.
  const std::uint8_t colour = text ? (c.color & 15) : c.color;
  drawGlyph(frame, x0, y0, cellHeight, c.ch, dark ? rgb[0] : rgb[colour], rgb[0]);
}

void drawCursor(Frame& frame, const Display& display, const Rgb& rgb, BlinkPhase phase) {
  if (!display.cursorShown() || !phase.cursorLit) return;
  const bool text = display.mode() == DisplayMode::Text;
  // The colour indexes a table of 256 entries, so it is brought into range first.
  const int colour = text ? (display.textColor() & 15) : std::clamp(display.textColor(), 0, 255);
  const int x0 = (display.cursorCol() - 1) * kCellWidth;
  // The underline covers the last two pixel rows of the cell: in row 3 with cells 16 high, y1 is
  // 48 and rows 46 and 47 are filled.
  const int y1 = display.cursorRow() * cellHeightOf(display);
  for (int y = y1 - 2; y < y1; ++y)
    std::fill_n(frame.pixels.begin() + y * frame.width + x0, kCellWidth, rgb[colour]);
}
}  // namespace

FrameSize frameSize(DisplayMode mode) {
  const ModeInfo& info = modeInfo(mode);
  if (info.pixelWidth > 0) return {info.pixelWidth, info.pixelHeight};
  return {info.cols * kCellWidth, info.rows * 16};
}

std::uint8_t widenComponent(std::uint8_t component) {
  // Adding 31, just under half of 63, makes the integer division round to the nearest: 32 gives
  // 8191 / 63 = 130, and 63 gives 255.
  return static_cast<std::uint8_t>((component * 255 + 31) / 63);
}

std::uint32_t rgbOf(Rgb6 colour) {
  return (std::uint32_t{widenComponent(colour.red)} << 16) |
         (std::uint32_t{widenComponent(colour.green)} << 8) | widenComponent(colour.blue);
}

BlinkPhase blinkPhaseAt(std::chrono::milliseconds sincePowerOn) {
  const auto frames = sincePowerOn.count() * kRefreshHz / 1000;
  // At 115 ms, 8 frames have passed: the cursor has gone dark (8 / 8 is odd), while blinking text
  // is still lit (8 / 16 is 0).
  return {(frames / kCursorFrames) % 2 == 0, (frames / kBlinkTextFrames) % 2 == 0};
}

std::chrono::milliseconds nextBlinkChange(std::chrono::milliseconds t) {
  const auto frames = t.count() * kRefreshHz / 1000;
  // Text toggles every 16 frames, which is also a multiple of 8, so the next cursor change is the
  // next change of either. From t = 0 that is frame 8, and rounding up gives 115 ms; 114 ms would
  // still lie in frame 7.
  const auto next = (frames / kCursorFrames + 1) * kCursorFrames;
  // The first whole millisecond that lies in frame `next`.
  return std::chrono::milliseconds((next * 1000 + kRefreshHz - 1) / kRefreshHz);
}

bool hasBlinking(const Display& display) {
  if (display.cursorShown()) return true;
  if (display.mode() != DisplayMode::Text) return false;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col)
      if (display.cell(row, col).color >= 16) return true;
  return false;
}

void renderFrame(const Display& display, BlinkPhase phase, Frame& frame) {
  const FrameSize size = frameSize(display.mode());
  frame.width = size.width;
  frame.height = size.height;
  frame.pixels.resize(static_cast<std::size_t>(size.width * size.height));
  const Rgb rgb = rgbOfPalette(display.palette());
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col) drawCell(frame, display, rgb, phase, row, col);
  drawCursor(frame, display, rgb, phase);
}

Region renderBlinking(const Display& display, BlinkPhase phase, Frame& frame) {
  const Rgb rgb = rgbOfPalette(display.palette());
  const int cellHeight = cellHeightOf(display);
  int top = display.rows() + 1;
  // The bounds start inside out so that the first redrawn cell sets all four; a bottom still at 0
  // means that nothing was redrawn.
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
  if (display.mode() == DisplayMode::Text)
    for (int row = 1; row <= display.rows(); ++row)
      for (int col = 1; col <= display.cols(); ++col)
        if (display.cell(row, col).color >= 16) redraw(row, col);
  if (display.cursorShown()) {
    // Redrawing the cell wipes the old underline, which is all that is needed when the cursor is
    // dark, as drawCursor then draws nothing.
    redraw(display.cursorRow(), display.cursorCol());
    drawCursor(frame, display, rgb, phase);
  }
  if (bottom == 0) return {};
  // For cells at row 2, column 5 and row 4, column 9, each 16 high, this gives x 32, y 16, width
  // 40 and height 48. Steady cells in between are included.
  return {(left - 1) * kCellWidth, (top - 1) * cellHeight, (right - left + 1) * kCellWidth,
          (bottom - top + 1) * cellHeight};
}
