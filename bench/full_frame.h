// SPDX-License-Identifier: MIT
// The benchmarks' whole terminal frame: drawn from nothing, as after a resize or on a new screen.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "platform/host/terminal/screen_image.h"
#include "platform/host/terminal/screen_writer.h"
#include "platform/pc/display.h"

// Times composing the display for a terminal of this size and writing all of its cells; the
// cells are left in screen, the frame's size in the counter bytes_per_frame.
inline void fullFrame(benchmark::State& state, const Display& display, ColourDepth depth,
                      TermSize terminal, TermScreen& screen) {
  ScreenWriter writer(depth);
  std::string out;
  for (auto _ : state) {
    writer.invalidate();
    out.clear();
    composeScreen(display, depth, terminal, screen);
    writer.update(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(out.size());
}
