// SPDX-License-Identifier: MIT
// The geometry of a picture's image in a terminal: the game's cells, the last row, the bounds.
#include "platform/host/terminal/picture_placement.h"

#include <algorithm>

#include "platform/shared/frame_layout.h"

namespace {

// The game's rows: 30, or the 25 of mode 13h in a terminal of fewer rows.
constexpr int kGameRows = 30;

bool withinBounds(std::int64_t width, std::int64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

}  // namespace

PicturePlacement placePicture(bool sixel, TermSize terminal, CellSize cell, DisplayMode mode,
                              int cursorRow, int cursorCol) {
  const ModeInfo& info = modeInfo(mode);
  const TermSize need = neededSize(mode);
  const TermSize area{need.cols, terminal.rows >= kGameRows ? kGameRows : need.rows};
  PicturePlacement out;
  const int top = std::max(0, (terminal.rows - area.rows) / 2);
  const int left = std::max(0, (terminal.cols - area.cols) / 2);
  const int span = area.cols / info.cols;
  out.cursorRow = top + std::clamp(cursorRow, 1, info.rows) - 1;
  out.cursorCol = left + (std::clamp(cursorCol, 1, info.cols) - 1) * span;
  int imageRows = area.rows;
  if (sixel) imageRows = std::min(imageRows, terminal.rows - 1 - top);
  const bool pixels = info.pixelWidth > 0 && info.pixelHeight > 0;
  if (!pixels || imageRows <= 0 || cell.width <= 0 || cell.height <= 0) return out;
  out.fits = true;

  // Cells are a few dozen pixels at most, so these products stay small.
  const int areaWidth = area.cols * cell.width;
  const int areaHeight = area.rows * cell.height;
  const int imageHeight = imageRows * cell.height;
  const FrameSize frame{info.pixelWidth, info.pixelHeight};
  // The frame at the largest whole multiple within width x height, centred in the game's cells,
  // or in the image's rows where it would reach below them.
  const auto place = [&](int width, int height) {
    Placement p = placeFrame(frame, width, height, Scaling::Whole);
    p.x = (areaWidth - p.width) / 2;
    p.y = (areaHeight - p.height) / 2;
    if (p.y + p.height > imageHeight) p.y = (imageHeight - p.height) / 2;
    return p;
  };
  Placement p = place(areaWidth, areaHeight);
  if (p.y + p.height > imageHeight) p = place(areaWidth, imageHeight);
  if (withinBounds(areaWidth, imageHeight)) {
    out.row = top;
    out.col = left;
    out.width = areaWidth;
    out.height = imageHeight;
    out.picture = Region{p.x, p.y, p.width, p.height};
    return out;
  }
  // The picture's own pixels, to whole cells.
  for (;;) {
    const std::int64_t firstCol = p.x / cell.width;
    const std::int64_t firstRow = p.y / cell.height;
    const std::int64_t cols = ceilDiv(p.x + p.width, cell.width) - firstCol;
    const std::int64_t rows = ceilDiv(p.y + p.height, cell.height) - firstRow;
    if (withinBounds(cols * cell.width, rows * cell.height)) {
      out.row = top + static_cast<int>(firstRow);
      out.col = left + static_cast<int>(firstCol);
      out.width = static_cast<int>(cols) * cell.width;
      out.height = static_cast<int>(rows) * cell.height;
      out.picture = Region{p.x - static_cast<int>(firstCol) * cell.width,
                           p.y - static_cast<int>(firstRow) * cell.height, p.width, p.height};
      return out;
    }
    p = place(p.width - 1, p.height - 1);  // the next scale down
  }
}
