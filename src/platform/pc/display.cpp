// SPDX-License-Identifier: MIT
// The emulated display: mode switches, the text grid, scrolling, palette and pixels.
#include "platform/pc/display.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/pc/vga_font.h"

namespace {

// The start-up text screen has no framebuffer; its cells are drawn 8x16 (a 640x400 screen).
constexpr ModeInfo kText{80, 25, 8, 16, 0, 0, 31, 7, 31, 31};
constexpr ModeInfo kVga11{80, 30, 8, 16, 640, 480, 1, 1, 1, 0x01};
constexpr ModeInfo kVga12{80, 30, 8, 16, 640, 480, 15, 15, 15, 0x0F};
constexpr ModeInfo kVga13{40, 25, 8, 8, 320, 200, 255, 15, 255, 0xFF};

// Each glyph row spread to its 8 pixels, one byte each in screen order: 0xFF where the glyph's
// bit is set. A row of a character is then one mask with the colour in every byte.
const std::array<std::uint64_t, 256>& glyphRowPixels() {
  static const std::array<std::uint64_t, 256> spread = [] {
    std::array<std::uint64_t, 256> table{};
    for (int bits = 0; bits < 256; ++bits) {
      std::array<std::uint8_t, 8> pixels{};
      for (int x = 0; x < 8; ++x) pixels[x] = (bits & (0x80 >> x)) ? 0xFF : 0;
      std::memcpy(&table[bits], pixels.data(), pixels.size());
    }
    return table;
  }();
  return spread;
}

}  // namespace

const ModeInfo& modeInfo(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Vga11:
      return kVga11;
    case DisplayMode::Vga12:
      return kVga12;
    case DisplayMode::Vga13:
      return kVga13;
    case DisplayMode::Text:
      break;
  }
  return kText;
}

Display::Display() : info_(&kText) { reset(); }

void Display::reset() {
  mode_ = DisplayMode::Text;
  info_ = &kText;
  palette_ = defaultPalette(mode_);
  clearAll();
  textColour_ = info_->entryColour;
  cursorShown_ = false;
  touchContent();
}

void Display::clearAll() {
  cells_.assign(static_cast<std::size_t>(info_->cols * info_->rows), Cell{});
  pixels_.assign(static_cast<std::size_t>(info_->pixelWidth * info_->pixelHeight), 0);
  cursorRow_ = 1;
  cursorCol_ = 1;
  wrapPending_ = false;
  wiped();
}

void Display::setMode(DisplayMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  info_ = &modeInfo(mode);
  cellShiftY_ = info_->cellHeight == 16 ? 4 : 3;
  palette_ = defaultPalette(mode);
  clearAll();
  textColour_ = info_->entryColour;
  touchContent();
}

void Display::putChar(int row, int col, std::uint8_t ch, std::uint8_t colour) {
  Cell& c = cells_[index(row, col)];
  const Cell next{ch, colour, true};
  if (c == next) return;
  c = next;
  if (info_->pixelWidth > 0) {
    // In a graphics mode the VGA draws text as pixels: the character's glyph from the PC's own
    // character set in the colour, over colour 0, across the whole 8-pixel-wide cell.
    const std::uint8_t* glyph = glyphRows(ch, info_->cellHeight);
    const std::uint64_t ink = 0x0101010101010101u * colour;
    const auto& spread = glyphRowPixels();
    std::uint8_t* out =
        pixels_.data() + (row - 1) * info_->cellHeight * info_->pixelWidth + (col - 1) * 8;
    for (int y = 0; y < info_->cellHeight; ++y, out += info_->pixelWidth) {
      const std::uint64_t pixels = spread[glyph[y]] & ink;
      std::memcpy(out, &pixels, sizeof pixels);
    }
  }
  touchContent();
}

bool Display::rowsEmpty(int first, int last) const {
  const auto cellsBegin = cells_.begin() + index(first, 1);
  const auto cellsEnd = cells_.begin() + index(last, 1) + info_->cols;
  const int top = std::min((first - 1) * info_->cellHeight, info_->pixelHeight);
  const int bottom = std::min(last * info_->cellHeight, info_->pixelHeight);
  return std::all_of(cellsBegin, cellsEnd, [](const Cell& c) { return c == Cell{}; }) &&
         std::all_of(pixels_.begin() + top * info_->pixelWidth,
                     pixels_.begin() + bottom * info_->pixelWidth,
                     [](std::uint8_t p) { return p == 0; });
}

void Display::clearRows(int first, int last) {
  // Rows that are empty already stay as they are: no wipe, no change to show.
  if (rowsEmpty(first, last)) return;
  const int top = std::min((first - 1) * info_->cellHeight, info_->pixelHeight);
  const int bottom = std::min(last * info_->cellHeight, info_->pixelHeight);
  std::fill(cells_.begin() + index(first, 1), cells_.begin() + index(last, 1) + info_->cols,
            Cell{});
  std::fill(pixels_.begin() + top * info_->pixelWidth, pixels_.begin() + bottom * info_->pixelWidth,
            0);
  wiped();
  touchContent();
}

void Display::scrollUp(int first, int last) {
  const int cols = info_->cols;
  std::copy(cells_.begin() + index(first + 1, 1), cells_.begin() + index(last, 1) + cols,
            cells_.begin() + index(first, 1));
  std::fill(cells_.begin() + index(last, 1), cells_.begin() + index(last, 1) + cols, Cell{});
  if (info_->pixelWidth > 0) {
    // The VGA scrolls the pixels of the text rows too: one cell height per row.
    const int w = info_->pixelWidth;
    const int h = info_->cellHeight;
    const int top = (first - 1) * h;
    const int bottom = std::min(last * h, info_->pixelHeight);
    std::memmove(pixels_.data() + top * w, pixels_.data() + (top + h) * w,
                 static_cast<std::size_t>((bottom - top - h) * w));
    std::fill(pixels_.begin() + (bottom - h) * w, pixels_.begin() + bottom * w, 0);
  }
  ++scrolled_;
  touchContent();
}

void Display::setCursor(int row, int col) {
  if (row == cursorRow_ && col == cursorCol_) return;
  cursorRow_ = row;
  cursorCol_ = col;
  if (cursorShown_) touch();
}

void Display::setTextColour(int colour) {
  if (colour == textColour_) return;
  textColour_ = colour;
  if (cursorShown_) touch();
}

void Display::showCursor(bool shown) {
  if (cursorShown_ == shown) return;
  cursorShown_ = shown;
  touch();
}

void Display::setPaletteEntry(int index, Rgb6 colour) {
  if (index < 0 || index > 255 || palette_[index] == colour) return;
  palette_[index] = colour;
  touchContent();
}

void Display::plotPixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= info_->pixelWidth || y >= info_->pixelHeight) return;
  std::uint8_t& p = pixels_[y * info_->pixelWidth + x];
  // Cells are 8 pixels wide and 8 or 16 high in every graphics mode: shifts, not divisions, on
  // the path every picture pixel takes. The cell is found before the pixel is stored, since a
  // stored byte may alias anything and the mode's geometry would have to be read again after it.
  Cell& c = cells_[(y >> cellShiftY_) * info_->cols + (x >> 3)];
  if (p == colour) return;
  p = colour;
  // The cell's pixels are no longer just its character.
  c.isText = false;
  touchContent();
}
