// SPDX-License-Identifier: MIT
// The title picture as one full-screen frame in each form a terminal gets it: a kitty image, a
// sixel image, half blocks in 24-bit, 256 and 16 colours. Bytes of the frame and the time to
// make it; for 16 colours also how far what the terminal shows is from the picture, seen from
// afar (a quarter of the half blocks' resolution), with the dithering and with the nearest
// colour alone.
#include <benchmark/benchmark.h>

#include <string>

#include "../tools/capture_host.h"
#include "full_frame.h"
#include "picture/show_picture.h"
#include "platform/host/terminal/block_colour.h"
#include "platform/host/terminal/kitty_image.h"
#include "platform/host/terminal/oklab.h"
#include "platform/host/terminal/picture_colours.h"
#include "platform/host/terminal/picture_image.h"
#include "platform/host/terminal/sixel_image.h"
#include "record/run.h"

namespace {

// The game's 80 x 30 cells of the VGA's own 8 x 16 pixels.
constexpr int kAreaWidth = 80 * 8;
constexpr int kAreaHeight = 30 * 16;

// The title picture (mode 13h, 256 colours) as the viewer shows it.
const Display& titlePicture() {
  static const Display shown = [] {
    CaptureHost host;
    Run::start(host);
    showPicture(BZTRD_SOURCE_DIR "/data/bztrd.bmp");
    return *host.shown;
  }();
  return shown;
}

// The title picture as one image over the game's cells, in the form append writes.
template <void (*append)(const PictureImage&, std::string&)>
void BM_PictureAsImage(benchmark::State& state) {
  const Display& d = titlePicture();
  PictureImage image;
  std::string out;
  for (auto _ : state) {
    out.clear();
    composePicture(d, kAreaWidth, kAreaHeight, {0, 0, kAreaWidth, kAreaHeight}, image);
    append(image, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PictureAsImage<appendKittyImage>)
    ->Name("BM_PictureAsKittyImage")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureAsImage<appendSixel>)
    ->Name("BM_PictureAsSixelImage")
    ->Unit(benchmark::kMillisecond);

// How far the half blocks' colours (colourAt(x, y), each for 4 x 4 pixels of mode 13h) are
// from the picture's pixels, patch by patch of 4 x 4 half blocks: the mean OKLab distance.
template <typename ColourAt>
double distanceFromAfar(const Display& d, ColourAt colourAt) {
  constexpr int kSide = PictureColours::kPatternSide;
  double sum = 0;
  int patches = 0;
  for (int py = 0; py + kSide <= 50; py += kSide)
    for (int px = 0; px + kSide <= 80; px += kSide) {
      LightMean picture;
      LightMean shown;
      for (int y = py; y < py + kSide; ++y)
        for (int x = px; x < px + kSide; ++x) {
          shown.add(colourAt(x, y));
          for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
              picture.add(toRgb8(d.palette()[d.pixel(x * 4 + sx, y * 4 + sy)]));
        }
      sum += oklabDistance(picture.lab(), shown.lab());
      ++patches;
    }
  return sum / patches;
}

void BM_PictureAsHalfBlocks(benchmark::State& state) {
  const Display& d = titlePicture();
  const auto depth = static_cast<ColourDepth>(state.range(0));
  TermScreen screen;
  fullFrame(state, d, depth, {80, 25}, screen);
  if (depth != ColourDepth::basic16) return;
  // What the terminal shows: each half block's colour as the screen gave it, against each
  // half block's nearest colour alone (the form before the dithering).
  state.counters["oklab_dithered"] = distanceFromAfar(d, [&](int x, int y) {
    const TermCell& c = screen.at(y / 2, x);
    return shownColour(y % 2 == 0 && c.glyph != U' ' ? c.foreground : c.background, depth);
  });
  const BlockColours colours(d.palette());
  state.counters["oklab_nearest"] = distanceFromAfar(d, [&](int x, int y) {
    return shownColour(terminalColour(colours.blockColour(d, x * 4, y * 4, 4, 4), depth), depth);
  });
}
BENCHMARK(BM_PictureAsHalfBlocks)
    ->Arg(int(ColourDepth::direct))
    ->Arg(int(ColourDepth::indexed256))
    ->Arg(int(ColourDepth::basic16))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
