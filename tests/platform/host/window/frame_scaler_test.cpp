// SPDX-License-Identifier: MIT
// Drawing the frame at its place: a changed region drawn alone gives the very pixels of drawing
// the whole frame anew, at whole multiples and smoothed.
#include "platform/host/window/frame_scaler.h"

#include <gtest/gtest.h>

namespace {

Frame patterned(FrameSize size, std::uint32_t seed) {
  Frame f{size.width, size.height, {}};
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      f.pixels.push_back((static_cast<std::uint32_t>(x * 7 + y * 13) * 2654435761u + seed) &
                         0xFFFFFF);
  return f;
}

}  // namespace

TEST(FrameScaler, ARegionDrawnAloneMatchesTheWholeFrameDrawnAnew) {
  struct Case {
    Scaling scaling;
    FrameSize frame;
    int width, height;
    Region changed;
  };
  const Case cases[] = {
      {Scaling::Whole, {640, 480}, 1280, 960, {10, 20, 8, 16}},
      {Scaling::Fill, {640, 480}, 1280, 800, {10, 20, 8, 16}},
      {Scaling::Fill, {640, 400}, 1280, 960, {632, 384, 8, 16}},
      {Scaling::Fill, {320, 200}, 1000, 700, {0, 0, 1, 1}},
      {Scaling::Fill, {320, 200}, 1000, 700, {319, 199, 1, 1}},
      {Scaling::Fill, {640, 480}, 720, 540, {100, 100, 3, 5}},
      {Scaling::Fill, {640, 480}, 500, 400, {100, 100, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const Placement p = placeFrame(c.frame, c.width, c.height, c.scaling);
    FrameScaler scaler;
    scaler.place(c.frame, p);
    const int pitch = c.width * 4;
    std::vector<std::uint32_t> step(static_cast<std::size_t>(c.width * c.height), 0);
    std::vector<std::uint32_t> anew = step;
    Frame before = patterned(c.frame, 1);
    Frame after = before;
    const Frame other = patterned(c.frame, 99);
    for (int y = c.changed.y; y < c.changed.y + c.changed.height; ++y)
      for (int x = c.changed.x; x < c.changed.x + c.changed.width; ++x)
        after.pixels[static_cast<std::size_t>(y * c.frame.width + x)] = other.at(x, y);
    const Region all{0, 0, c.frame.width, c.frame.height};
    scaler.draw(before, all, step.data(), pitch, 0, 0);
    scaler.draw(after, c.changed, step.data(), pitch, 0, 0);
    scaler.draw(after, all, anew.data(), pitch, 0, 0);
    EXPECT_TRUE(step == anew);
    // The output region of the whole frame is the placement.
    EXPECT_EQ(scaler.outputRegion(all), (Region{p.x, p.y, p.width, p.height}));
    // Drawn into a buffer of just the changed output pixels, the same pixels come out.
    const Region o = scaler.outputRegion(c.changed);
    std::vector<std::uint32_t> part(static_cast<std::size_t>(o.width * o.height));
    scaler.draw(after, c.changed, part.data(), o.width * 4, o.x, o.y);
    long wrong = 0;
    for (int y = 0; y < o.height; ++y)
      for (int x = 0; x < o.width; ++x)
        wrong += part[static_cast<std::size_t>(y * o.width + x)] !=
                 anew[static_cast<std::size_t>((o.y + y) * c.width + o.x + x)];
    EXPECT_EQ(wrong, 0);
  }
}
