// SPDX-License-Identifier: MIT
// Palettes fitted to pictures, and the pixels mapped onto them.
#include "palette_fit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Sample = std::array<float, 3>;

// Scales 0 to 255 down to 0 to 1, the range the canvas colours use, so that palette entries and
// canvas pixels can be compared directly.
Sample sampleOf(const bitmap::Colour& c) {
  return {static_cast<float>(c.red) / 255.0f, static_cast<float>(c.green) / 255.0f,
          static_cast<float>(c.blue) / 255.0f};
}

// Distance as the eye weighs it, roughly: green counts most, blue least.
float distance(const Sample& a, const Sample& b) {
  const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  // The square root is left out: callers only compare distances, and squares keep the same order.
  return 0.30f * dr * dr + 0.59f * dg * dg + 0.11f * db * db;
}

std::size_t nearest(const Sample& s, const std::vector<Sample>& palette) {
  std::size_t best = 0;
  // Strictly less, so of equal colours the lowest index wins.
  for (std::size_t i = 1; i < palette.size(); ++i)
    if (distance(s, palette[i]) < distance(s, palette[best])) best = i;
  return best;
}

Sample mean(const std::vector<Sample>& samples, std::size_t from, std::size_t to) {
  Sample m{};
  for (std::size_t i = from; i < to; ++i)
    for (int k = 0; k < 3; ++k) m[k] += samples[i][k];
  // The range excludes `to`. An empty one divides by 1 and gives black rather than NaN.
  for (float& v : m) v /= static_cast<float>(std::max<std::size_t>(1, to - from));
  return m;
}

}  // namespace

float orderedThreshold(int x, int y) {
  static constexpr float kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half centres each of the 16 steps: entry 0 gives -0.46875 and entry 15 gives 0.46875.
  // Coordinates must not be negative, as % keeps the sign and would index outside the table.
  return (kBayer[y % 4][x % 4] + 0.5f) / 16.0f - 0.5f;
}

Rgb orderedMix(Rgb a, Rgb b, float t, float x, float y) {
  // With t = 0.25 only thresholds above 0.25 pass, those of entries 12 to 15, so 4 pixels in 16
  // are b. At t = 0 none pass, at t = 1 all do.
  return t + orderedThreshold(static_cast<int>(x), static_cast<int>(y)) > 0.5f ? b : a;
}

bitmap::Colour dacColour(Rgb colour) {
  const auto component = [](float v) {
    const int six = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 63.0f));
    // Adding the top two bits stretches 63 to 255 and leaves the division by 4 exact: 0.5 rounds
    // to 32, is written as 130, and 130 / 4 is 32 again.
    return static_cast<std::uint8_t>(six * 4 + six / 16);
  };
  return {component(colour.red), component(colour.green), component(colour.blue)};
}

std::vector<bitmap::Colour> fitPalette(const Canvas& canvas, int count) {
  std::vector<Sample> samples;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      samples.push_back(sampleOf(dacColour(canvas.at(x, y))));
  // Median cut: split the box with the widest spread of colour at its median until there are
  // enough boxes.
  struct Box {
    // A box is a range of `samples`, `to` excluded. Boxes never overlap and together cover every
    // sample, so splitting one only reorders samples inside its own range.
    std::size_t from, to;
  };
  std::vector<Box> boxes = {{0, samples.size()}};
  const auto spread = [&](const Box& b, int& axis) {
    float best = -1;
    for (int k = 0; k < 3; ++k) {
      float lo = 1, hi = 0;
      for (std::size_t i = b.from; i < b.to; ++i) {
        lo = std::min(lo, samples[i][k]);
        hi = std::max(hi, samples[i][k]);
      }
      // Green counts fully, red 0.8 and blue 0.6, so a box is cut along the axis where the
      // difference shows most.
      const float weight = k == 1 ? 1.0f : k == 0 ? 0.8f : 0.6f;
      if ((hi - lo) * weight > best) {
        best = (hi - lo) * weight;
        axis = k;
      }
    }
    // The square root of the pixel count lets large areas compete with rare extremes: 100 pixels
    // with a weighted range of 0.2 score 2.0, 4 pixels with 0.9 score 1.8.
    return best * std::sqrt(static_cast<float>(b.to - b.from));
  };
  while (static_cast<int>(boxes.size()) < count) {
    std::size_t widest = 0;
    int axis = 0;
    float widestSpread = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      int a = 0;
      const float s = spread(boxes[i], a);
      if (s > widestSpread && boxes[i].to - boxes[i].from > 1) {
        widestSpread = s;
        widest = i;
        axis = a;
      }
    }
    // Every box that could be split holds a single colour, so the palette ends up shorter than
    // `count`. An empty canvas also stops here.
    if (widestSpread <= 0) break;
    Box& b = boxes[widest];
    const std::size_t middle = b.from + (b.to - b.from) / 2;
    // Partial ordering is enough: nothing below the middle exceeds it on this axis. The box has at
    // least two samples, so neither half is empty.
    std::nth_element(samples.begin() + static_cast<std::ptrdiff_t>(b.from),
                     samples.begin() + static_cast<std::ptrdiff_t>(middle),
                     samples.begin() + static_cast<std::ptrdiff_t>(b.to),
                     [axis](const Sample& p, const Sample& q) { return p[axis] < q[axis]; });
    // Copied before `b.to` changes, and before push_back, which may move the boxes and leave `b`
    // dangling.
    const Box upper{middle, b.to};
    b.to = middle;
    boxes.push_back(upper);
  }
  std::vector<Sample> palette;
  palette.reserve(boxes.size());
  for (const Box& b : boxes) palette.push_back(mean(samples, b.from, b.to));
  // A few rounds of moving each colour to the mean of the pixels nearest to it.
  for (int round = 0; round < 4; ++round) {
    std::vector<Sample> sums(palette.size(), Sample{});
    std::vector<float> counts(palette.size(), 0);
    for (const Sample& s : samples) {
      const std::size_t i = nearest(s, palette);
      for (int k = 0; k < 3; ++k) sums[i][k] += s[k];
      counts[i] += 1;
    }
    // A colour that no pixel chose keeps its place, which also avoids dividing by zero. This
    // happens when two boxes hold the same colour, since ties go to the lower index.
    for (std::size_t i = 0; i < palette.size(); ++i)
      if (counts[i] > 0)
        for (int k = 0; k < 3; ++k) palette[i][k] = sums[i][k] / counts[i];
  }
  std::vector<bitmap::Colour> colours;
  colours.reserve(palette.size());
  // The means fall between the DAC's steps, so they are rounded again to colours it can show; two
  // may become equal.
  for (const Sample& p : palette) colours.push_back(dacColour({p[0], p[1], p[2]}));
  // Darkest first, so that index 0 is the black the screen is cleared to.
  std::sort(colours.begin(), colours.end(), [](const bitmap::Colour& a, const bitmap::Colour& b) {
    return a.red + a.green + a.blue < b.red + b.green + b.blue;
  });
  return colours;
}

std::vector<std::uint8_t> nearestIndices(const Canvas& canvas,
                                         const std::vector<bitmap::Colour>& palette) {
  std::vector<Sample> samples;
  samples.reserve(palette.size());
  for (const bitmap::Colour& c : palette) samples.push_back(sampleOf(c));
  std::vector<std::uint8_t> indices;
  indices.reserve(static_cast<std::size_t>(canvas.width() * canvas.height()));
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& c = canvas.at(x, y);
      // An index has one byte, so the palette may hold at most 256 colours.
      indices.push_back(static_cast<std::uint8_t>(nearest({c.red, c.green, c.blue}, samples)));
    }
  return indices;
}

std::string indexedFile(int bitCount, const Canvas& canvas,
                        const std::vector<bitmap::Colour>& palette,
                        const std::vector<std::uint8_t>& indices) {
  std::vector<bitmap::Colour> entries = palette;
  // The file's colour table has 2 to the power of bitCount entries, 256 for 8 bits. A shorter
  // palette is padded at its end, so existing indices keep their meaning.
  entries.resize(std::size_t{1} << bitCount);
  return bitmap::fileBytes(
      {.width = canvas.width(),
       .height = canvas.height(),
       .bitCount = static_cast<std::int16_t>(bitCount),
       .palette = bitmap::paletteBytes(entries),
       .pixels = bitmap::packRows(canvas.width(), canvas.height(), bitCount, indices)});
}
