// SPDX-License-Identifier: MIT
// Nearest-pixel drawing of the frame into the window, and the changed part of a frame.
#include "platform/host/window/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The first output pixel at or after the start of emulated pixel i, on an axis where `size`
// emulated pixels fill `length` output pixels from `origin`.
int outputStart(int i, int size, int length, int origin) {
  return origin + (i * length + size - 1) / size;
}

}  // namespace

Region changedRegion(const Frame& before, const Frame& after, Region within) {
  int top = within.y + within.height;
  int bottom = -1;
  int left = within.x + within.width;
  int right = within.x - 1;
  for (int y = within.y; y < within.y + within.height; ++y) {
    const std::uint32_t* a = before.pixels.data() + y * after.width;
    const std::uint32_t* b = after.pixels.data() + y * after.width;
    if (std::memcmp(a + within.x, b + within.x,
                    static_cast<std::size_t>(within.width) * sizeof *a) == 0)
      continue;
    top = std::min(top, y);
    bottom = y;
    for (int x = within.x; x < left; ++x)
      if (a[x] != b[x]) left = x;
    for (int x = within.x + within.width - 1; x > right; --x)
      if (a[x] != b[x]) right = x;
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void copyRegion(const Frame& from, Frame& to, Region region) {
  for (int y = region.y; y < region.y + region.height; ++y)
    std::copy_n(from.pixels.begin() + y * from.width + region.x, region.width,
                to.pixels.begin() + y * to.width + region.x);
}

Region outputRegion(Region region, FrameSize frame, const Placement& p) {
  const int x0 = outputStart(region.x, frame.width, p.width, p.x);
  const int x1 = outputStart(region.x + region.width, frame.width, p.width, p.x);
  const int y0 = outputStart(region.y, frame.height, p.height, p.y);
  const int y1 = outputStart(region.y + region.height, frame.height, p.height, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void scaleRegion(const Frame& frame, Region region, const Placement& p, std::uint32_t* out,
                 int pitch) {
  const Region o = outputRegion(region, {frame.width, frame.height}, p);
  if (o.empty()) return;
  std::vector<int> column(static_cast<std::size_t>(o.width));
  for (int x = 0; x < o.width; ++x)
    column[static_cast<std::size_t>(x)] = (o.x + x - p.x) * frame.width / p.width;
  int previous = -1;
  const std::uint32_t* previousRow = nullptr;
  for (int y = o.y; y < o.y + o.height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) + y * pitch) + o.x;
    const int source = (y - p.y) * frame.height / p.height;
    if (source == previous) {
      std::memcpy(row, previousRow, static_cast<std::size_t>(o.width) * sizeof *row);
    } else {
      const std::uint32_t* in = frame.pixels.data() + source * frame.width;
      for (int x = 0; x < o.width; ++x) row[x] = in[column[static_cast<std::size_t>(x)]];
    }
    previous = source;
    previousRow = row;
  }
}
