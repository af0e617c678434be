// SPDX-License-Identifier: MIT
// The image of a picture screen, scaled for a terminal's cells.
#include "platform/host/terminal/picture_image.h"

#include <algorithm>

#include "platform/shared/frame_layout.h"

// Stops at the first cell that is not text, so only a graphics screen of text alone is searched to
// its end. Cells count from 1.
bool showsPicture(const Display& display) {
  if (display.mode() == DisplayMode::Text) return false;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col)
      if (!display.cell(row, col).isText) return true;
  return false;
}

void composePicture(const Display& display, int width, int height, const Region& area,
                    PictureImage& out) {
  const ModeInfo& info = display.info();
  // Sizes past the bounds are refused before anything is allocated: an empty image.
  const bool bounded = width >= 0 && height >= 0 && width <= kMaxImageSide &&
                       height <= kMaxImageSide && std::int64_t{width} * height <= kMaxImagePixels;
  if (!bounded) width = height = 0;
  out.width = width;
  out.height = height;
  out.colourCount = info.lastPaletteEntry + 1;
  for (int i = 0; i < 256; ++i)
    out.colours[static_cast<std::size_t>(i)] = toRgb8(display.palette()[i]);
  out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const FrameSize frame{info.pixelWidth, info.pixelHeight};
  Placement p = placeFrame(frame, area.width, area.height, Scaling::Whole);
  p.x += area.x;
  p.y += area.y;
  // The screen's column and row for each column and row of the image: whole multiples repeat
  // each pixel, a smaller picture takes the nearest.
  std::vector<int> sourceX(static_cast<std::size_t>(p.width));
  std::vector<int> sourceY(static_cast<std::size_t>(p.height));
  for (int x = 0; x < p.width; ++x)
    sourceX[static_cast<std::size_t>(x)] =
        std::min(frame.width - 1, (2 * x + 1) * frame.width / (2 * p.width));
  for (int y = 0; y < p.height; ++y)
    sourceY[static_cast<std::size_t>(y)] =
        std::min(frame.height - 1, (2 * y + 1) * frame.height / (2 * p.height));
  for (int y = 0; y < p.height && p.y + y < height; ++y) {
    if (p.y + y < 0) continue;
    const std::uint8_t* row = display.pixelRow(sourceY[static_cast<std::size_t>(y)]);
    std::uint8_t* to =
        out.pixels.data() + static_cast<std::size_t>(p.y + y) * static_cast<std::size_t>(width);
    for (int x = 0; x < p.width && p.x + x < width; ++x)
      if (p.x + x >= 0) to[p.x + x] = row[sourceX[static_cast<std::size_t>(x)]];
  }
}
