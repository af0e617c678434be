// SPDX-License-Identifier: MIT
// Drawing the frame into the window, by blocks of whole multiples smoothed down where the window
// asks for it, and the changed part of a frame.
#include "platform/host/window/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Weights are in 256ths: exact for the 8 bits of each colour channel.
constexpr int kWeightOne = 256;

// The first output pixel at or after the start of emulated pixel i, on an axis where `size`
// emulated pixels fill `length` output pixels from `origin`.
int outputStart(int i, int size, int length, int origin) {
  return origin + (i * length + size - 1) / size;
}

// a*(1 - w) + b*w for each channel of two 0x00RRGGBB pixels, w in 256ths.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
  const auto wb = static_cast<std::uint32_t>(w);
  const std::uint32_t wa = kWeightOne - wb;
  const std::uint32_t redBlue = ((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb) >> 8;
  const std::uint32_t green = ((a & 0x00FF00) * wa + (b & 0x00FF00) * wb) >> 8;
  return (redBlue & 0xFF00FF) | (green & 0x00FF00);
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

// Without smoothing, output pixel o shows emulated pixel o * size / length. With it, the frame
// drawn at `multiple` per pixel is sampled linearly at each output pixel's middle, as a graphics
// card's filtering does: between drawn pixels t and t + 1, which are one emulated pixel (no mix)
// except at an edge.
std::vector<FrameScaler::Source> FrameScaler::sourcesOf(int size, int length, int multiple,
                                                        bool smooth) {
  std::vector<Source> sources(static_cast<std::size_t>(length));
  const long drawn = static_cast<long>(size) * multiple;
  for (int o = 0; o < length; ++o) {
    Source& s = sources[static_cast<std::size_t>(o)];
    if (!smooth) {
      s.first = static_cast<int>(static_cast<long>(o) * size / length);
      continue;
    }
    // The output pixel's middle in drawn pixels, from the first drawn pixel's middle, times
    // 2 * length: (o + 0.5) * drawn / length - 0.5.
    const long t2 = (2L * o + 1) * drawn - length;
    const long below = std::clamp(t2 / (2L * length), 0L, drawn - 1);
    const long fraction = t2 < 0 ? 0 : t2 % (2L * length);
    s.first = static_cast<int>(below / multiple);
    if (below + 1 < drawn && (below + 1) / multiple != s.first)
      s.weight = static_cast<int>((fraction * kWeightOne + length) / (2L * length));
  }
  return sources;
}

void FrameScaler::place(FrameSize frame, const Placement& p) {
  if (frame == frame_ && p == placement_ && !columns_.empty()) return;
  frame_ = frame;
  placement_ = p;
  columns_ = sourcesOf(frame.width, p.width, p.scaleX, p.smooth);
  rows_ = sourcesOf(frame.height, p.height, p.scaleY, p.smooth);
}

Region FrameScaler::outputRegion(Region region) const {
  const Placement& p = placement_;
  int x0 = outputStart(region.x, frame_.width, p.width, p.x);
  int x1 = outputStart(region.x + region.width, frame_.width, p.width, p.x);
  int y0 = outputStart(region.y, frame_.height, p.height, p.y);
  int y1 = outputStart(region.y + region.height, frame_.height, p.height, p.y);
  if (p.smooth) {
    // Smoothing mixes at most the one output pixel on each side of an edge.
    x0 = std::max(p.x, x0 - 1);
    y0 = std::max(p.y, y0 - 1);
    x1 = std::min(p.x + p.width, x1 + 1);
    y1 = std::min(p.y + p.height, y1 + 1);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void FrameScaler::drawRow(const Frame& frame, int sourceRow, int x0, int width,
                          std::uint32_t* out) const {
  const std::uint32_t* in = frame.pixels.data() + sourceRow * frame.width;
  const Source* column = columns_.data() + (x0 - placement_.x);
  for (int x = 0; x < width; ++x) {
    const Source s = column[x];
    out[x] = s.weight == 0 ? in[s.first] : mix(in[s.first], in[s.first + 1], s.weight);
  }
}

void FrameScaler::draw(const Frame& frame, Region region, std::uint32_t* out, int pitch,
                       int originX, int originY) const {
  const Region o = outputRegion(region);
  if (o.empty()) return;
  const auto width = static_cast<std::size_t>(o.width);
  upper_.resize(width);
  lower_.resize(width);
  int upperRow = -1;
  int lowerRow = -1;
  for (int y = o.y; y < o.y + o.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(out) +
                                                 (y - originY) * pitch) +
                (o.x - originX);
    const Source s = rows_[static_cast<std::size_t>(y - placement_.y)];
    // Output rows that show the same emulated rows are drawn once and copied.
    if (upperRow != s.first) {
      if (lowerRow == s.first) {
        upper_.swap(lower_);
        lowerRow = -1;
      } else {
        drawRow(frame, s.first, o.x, o.width, upper_.data());
      }
      upperRow = s.first;
    }
    if (s.weight == 0) {
      std::memcpy(row, upper_.data(), width * sizeof *row);
      continue;
    }
    if (lowerRow != s.first + 1) {
      drawRow(frame, s.first + 1, o.x, o.width, lower_.data());
      lowerRow = s.first + 1;
    }
    for (std::size_t x = 0; x < width; ++x) row[x] = mix(upper_[x], lower_[x], s.weight);
  }
}
