// SPDX-License-Identifier: MIT
// What presenting the display costs the terminal host: composing the cells and the bytes of a
// frame, for text screens, an echoed character and full-screen pictures, at each colour depth.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "full_frame.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/host/terminal/screen_writer.h"
#include "platform/pc/display.h"

namespace {

constexpr TermSize kTerminal{80, 30};

// A text screen with every cell filled, in changing colours.
void fillText(Display& d) {
  d.setMode(DisplayMode::Vga12);
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c)
      d.putChar(r, c, static_cast<std::uint8_t>('!' + (r * 7 + c) % 90),
                static_cast<std::uint8_t>(1 + (r + c / 8) % 15));
}

// A picture as the viewer leaves it: every pixel plotted, smooth shading with fine detail, so
// nearly every cell has two colours of its own (the costliest case).
void fillPicture(Display& d, DisplayMode mode) {
  d.setMode(mode);
  const ModeInfo& info = d.info();
  for (int i = 0; i < 256 && mode == DisplayMode::Vga13; ++i)
    d.setPaletteEntry(i, {static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>((i * 3) % 64),
                          static_cast<std::uint8_t>(63 - i / 4)});
  for (int y = 0; y < info.pixelHeight; ++y)
    for (int x = 0; x < info.pixelWidth; ++x) {
      const int shade = x / 3 + (y / 5) * 7 + ((x ^ y) & 1);
      d.plotPixel(x, y,
                  static_cast<std::uint8_t>(mode == DisplayMode::Vga13 ? shade % 256 : shade % 16));
    }
}

// A whole frame drawn from nothing in the 80 x 30 terminal.
void fullFrame(benchmark::State& state, Display& display, ColourDepth depth) {
  TermScreen screen;
  fullFrame(state, display, depth, kTerminal, screen);
}

void BM_TerminalTextFullRedraw(benchmark::State& state) {
  Display display;
  fillText(display);
  fullFrame(state, display, static_cast<ColourDepth>(state.range(0)));
}
BENCHMARK(BM_TerminalTextFullRedraw)
    ->Arg(int(ColourDepth::direct))
    ->Arg(int(ColourDepth::indexed256))
    ->Arg(int(ColourDepth::basic16));

void BM_TerminalPicture12hFullFrame(benchmark::State& state) {
  Display display;
  fillPicture(display, DisplayMode::Vga12);
  fullFrame(state, display, static_cast<ColourDepth>(state.range(0)));
}
BENCHMARK(BM_TerminalPicture12hFullFrame)
    ->Arg(int(ColourDepth::direct))
    ->Arg(int(ColourDepth::indexed256))
    ->Arg(int(ColourDepth::basic16));

void BM_TerminalPicture13hFullFrame(benchmark::State& state) {
  Display display;
  fillPicture(display, DisplayMode::Vga13);
  fullFrame(state, display, static_cast<ColourDepth>(state.range(0)));
}
BENCHMARK(BM_TerminalPicture13hFullFrame)
    ->Arg(int(ColourDepth::direct))
    ->Arg(int(ColourDepth::indexed256))
    ->Arg(int(ColourDepth::basic16));

// One character typed at the menu: the frame that echoes it.
void BM_TerminalEchoCharacter(benchmark::State& state) {
  Display display;
  display.setMode(DisplayMode::Vga12);
  display.setCursor(9, 1);
  display.showCursor(true);
  ScreenWriter writer(ColourDepth::direct);
  TermScreen screen;
  std::string out;
  composeScreen(display, ColourDepth::direct, kTerminal, screen);
  writer.update(screen, out);
  int col = 1;
  for (auto _ : state) {
    display.putChar(9, col, static_cast<std::uint8_t>('a' + col % 26), 7);
    display.setCursor(9, col % 80 + 1);
    col = col % 79 + 1;
    out.clear();
    composeScreen(display, ColourDepth::direct, kTerminal, screen);
    writer.update(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TerminalEchoCharacter);

// The baseline of the same run: copying the 640x480 framebuffer once, the least any frame of a
// full-screen picture can cost.
void BM_TerminalBaselineFramebufferCopy(benchmark::State& state) {
  std::vector<std::uint8_t> from(640 * 480, 7);
  std::vector<std::uint8_t> to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TerminalBaselineFramebufferCopy);

}  // namespace

BENCHMARK_MAIN();
