// SPDX-License-Identifier: MIT
// What writing text costs the emulated display: in the graphics modes every character is drawn
// into the framebuffer with its glyph. A whole screen written per iteration, each time with other
// characters, as the flashing screen and the map do.
#include <benchmark/benchmark.h>

#include "platform/pc/display.h"

namespace {

void writeScreens(benchmark::State& state, DisplayMode mode) {
  Display d;
  d.setMode(mode);
  const int rows = d.rows();
  const int cols = d.cols();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        d.putChar(r, c, static_cast<std::uint8_t>('!' + (r * 7 + c + round) % 90),
                  static_cast<std::uint8_t>(1 + (r + round) % 15));
    benchmark::DoNotOptimize(d.pixelRow(0));
  }
  state.counters["chars_per_second"] = benchmark::Counter(
      static_cast<double>(rows * cols), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DisplayTextScreen(benchmark::State& state) {
  writeScreens(state, static_cast<DisplayMode>(state.range(0)));
}
BENCHMARK(BM_DisplayTextScreen)
    ->Arg(int(DisplayMode::Text))
    ->Arg(int(DisplayMode::Vga12))
    ->Arg(int(DisplayMode::Vga13));

}  // namespace

BENCHMARK_MAIN();
