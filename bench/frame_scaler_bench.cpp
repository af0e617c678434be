// SPDX-License-Identifier: MIT
// The cost of drawing a whole frame into the window's pixels: whole multiples against filling
// the room sharply, at the sizes of a laptop and a Full HD screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/host/window/frame_scaler.h"

namespace {

// Times FrameScaler::draw alone: the source frame, its placement and the output buffer are made
// once, before the timed loop. main turns each row of its table into a benchmark of this function,
// then runs them.
void drawWholeFrame(benchmark::State& state, Scaling scaling, FrameSize size, int width,
                    int height) {
  Frame frame{size.width, size.height, {}};
  // The odd multiplier wraps in 32 bits and the low 24 are kept, so no two pixels of these frames
  // are equal: pixel 1 becomes 0x3779B1.
  for (int i = 0; i < size.width * size.height; ++i)
    frame.pixels.push_back(static_cast<std::uint32_t>(i) * 2654435761u & 0xFFFFFF);
  FrameScaler scaler;
  const Placement p = placeFrame(size, width, height, scaling);
  scaler.place(size, p);
  // One 32-bit value for each window pixel, hence the row length of width * 4 bytes given to draw.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height));
  for (auto _ : state) {
    scaler.draw(frame, {0, 0, size.width, size.height}, out.data(), width * 4, 0, 0);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the placed picture, not the window around it: 1280 x 960 gives 1.2288.
  state.counters["output_Mpixels"] = static_cast<double>(p.width) * p.height / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    Scaling scaling;
    FrameSize frame;
    int width, height;
  } cases[] = {
      {Scaling::Whole, {640, 480}, 1280, 960},  {Scaling::Fill, {640, 480}, 1280, 800},
      {Scaling::Whole, {640, 480}, 1920, 1080}, {Scaling::Fill, {640, 480}, 1920, 1080},
      {Scaling::Fill, {640, 400}, 1920, 1080},  {Scaling::Fill, {320, 200}, 1920, 1080},
  };
  for (const auto& c : cases) {
    // The first case is named whole_640x480_at_1280x960.
    const std::string name = std::string(c.scaling == Scaling::Fill ? "fill_" : "whole_") +
                             std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) +
                             "_at_" + std::to_string(c.width) + "x" + std::to_string(c.height);
    // Registration must come before RunSpecifiedBenchmarks, which runs only what is registered by
    // then.
    benchmark::RegisterBenchmark(name.c_str(), drawWholeFrame, c.scaling, c.frame, c.width,
                                 c.height);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
