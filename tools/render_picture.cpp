// SPDX-License-Identifier: MIT
// Shows a picture file with the game's own viewer and writes what the emulated display shows
// to PNG files, to look at: the pixels as the VGA shows them, the picture as a terminal of
// half-block cells shows it (each half the average, or the most common, colour of its pixels),
// and what a terminal of 256 and of 16 colours shows of it (the terminal host's own cells).
//
//   render_picture [--in-12h] <picture.bmp> <output prefix>
//   writes <prefix>.png, <prefix>-terminal.png, <prefix>-terminal-common.png,
//   <prefix>-terminal-256.png and <prefix>-terminal-16.png; with --in-12h
//   the display is in mode 12h when the viewer starts, as for every picture after the first:
//   the compression's name is then written in mode 12h and the picture drawn over it
//   render_picture --icon <size> <left> <picture.bmp> <output.png>
//   writes a square icon of size x size pixels: the picture's square of its full height that
//   starts at column left, each icon pixel the average of the pixels it covers
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "capture_host.h"
#include "picture/show_picture.h"
#include "platform/host/terminal/screen_image.h"
#include "platform/pc/dac_colour.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

namespace {

using Rgb8 = std::array<std::uint8_t, 3>;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb8> pixels;
};

Rgb8 rgbOfEntry(const Display& d, std::size_t index) {
  const ::Rgb8 c = toRgb8(d.palette()[index]);
  return {c.red, c.green, c.blue};
}

Rgb8 shade(const Display& d, int x, int y) { return rgbOfEntry(d, d.pixel(x, y)); }

bool writePng(const std::string& path, const Image& image) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(
        png, const_cast<png_bytep>(image.pixels[static_cast<std::size_t>(y * image.width)].data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0;
}

// The pixels, each repeated `scale` times across and down.
Image exactPixels(const Display& d, int scale) {
  Image out{d.info().pixelWidth * scale, d.info().pixelHeight * scale, {}};
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.pixels.push_back(shade(d, x / scale, y / scale));
  return out;
}

// The terminal's 80 columns: a cell is 8x16 pixels in the 640-wide modes and 4x8 in mode 13h.
constexpr int kTerminalCols = 80;

// Each half of each terminal cell in one colour, drawn 8 by 8 pixels.
Image terminalCells(const Display& d, bool mostCommon) {
  const int cellW = d.info().pixelWidth / kTerminalCols, cellH = 2 * cellW, halfH = cellW;
  const int rows = d.info().pixelHeight / cellH;
  Image out{kTerminalCols * 8, rows * 16, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < kTerminalCols; ++col)
      for (int half = 0; half < 2; ++half) {
        std::array<int, 3> sum{};
        std::map<int, int> counts;
        const int y0 = row * cellH + half * halfH, x0 = col * cellW;
        for (int y = y0; y < y0 + halfH; ++y)
          for (int x = x0; x < x0 + cellW; ++x) {
            const Rgb8 c = shade(d, x, y);
            for (int k = 0; k < 3; ++k) sum[k] += c[k];
            ++counts[d.pixel(x, y)];
          }
        Rgb8 colour{};
        const int n = halfH * cellW;
        if (mostCommon) {
          int best = -1, bestIndex = 0;
          for (const auto& [index, count] : counts)
            if (count > best) best = count, bestIndex = index;
          colour = rgbOfEntry(d, static_cast<std::size_t>(bestIndex));
        } else {
          for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>(sum[k] / n);
        }
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            out.pixels[static_cast<std::size_t>((row * 16 + half * 8 + y) * out.width + col * 8 +
                                                x)] = colour;
      }
  return out;
}

// What a terminal of this depth shows of the display, from the terminal host's own cells: each
// cell 8 x 16 pixels, the upper half block in its two colours, a blank in its background. (A
// picture's cells hold nothing else; a character is shown as its cell's background.)
Image terminalShows(const Display& d, ColourDepth depth) {
  TermScreen screen;
  composeScreen(d, depth, {}, screen);
  Image out{screen.cols * 8, screen.rows * 16, {}};
  out.pixels.resize(static_cast<std::size_t>(out.width * out.height));
  const auto rgb = [&](std::uint32_t code) {
    const ::Rgb8 c = shownColour(code, depth);
    return Rgb8{c.red, c.green, c.blue};
  };
  for (int row = 0; row < screen.rows; ++row)
    for (int col = 0; col < screen.cols; ++col) {
      const TermCell& cell = screen.at(row, col);
      const Rgb8 upper = rgb(cell.glyph == kUpperHalfBlock ? cell.foreground : cell.background);
      const Rgb8 lower = rgb(cell.background);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
          out.pixels[static_cast<std::size_t>((row * 16 + y) * out.width + col * 8 + x)] =
              y < 8 ? upper : lower;
    }
  return out;
}

// The square of the picture's full height from column left, scaled to size by averaging the
// picture's pixels that fall into each icon pixel.
Image squareIcon(const Display& d, int left, int size) {
  const int side = d.info().pixelHeight;
  Image out{size, size, {}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{};
      int n = 0;
      // An icon larger than the square repeats pixels: each covers at least one.
      const int y0 = y * side / size, y1 = std::max(y0 + 1, (y + 1) * side / size);
      const int x0 = x * side / size, x1 = std::max(x0 + 1, (x + 1) * side / size);
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++n) {
          const Rgb8 c = shade(d, left + sx, sy);
          for (int k = 0; k < 3; ++k) sum[k] += c[k];
        }
      Rgb8 colour{};
      for (int k = 0; k < 3; ++k) colour[k] = static_cast<std::uint8_t>(sum[k] / n);
      out.pixels.push_back(colour);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icon = argc == 6 && std::string(argv[1]) == "--icon";
  const bool in12h = argc == 4 && std::string(argv[1]) == "--in-12h";
  if (argc != 3 && !icon && !in12h) {
    std::fprintf(stderr,
                 "usage: render_picture [--in-12h] <picture.bmp> <output prefix>\n"
                 "       render_picture --icon <size> <left> <picture.bmp> <output.png>\n");
    return 2;
  }
  const char* picture = argv[icon ? 4 : argc - 2];
  CaptureHost host;
  Run::start(host);
  if (in12h) pc().display.setMode(DisplayMode::Vga12);
  try {
    showPicture(picture);
  } catch (const PcError& error) {
    std::fprintf(stderr, "%s: %s\n", picture, error.message.c_str());
    return 1;
  }
  const Display& d = *host.shown;
  if (d.info().pixelWidth == 0) {
    std::fprintf(stderr, "%s: no graphics mode was set, nothing was drawn\n", picture);
    return 1;
  }
  if (icon) {
    const int size = std::atoi(argv[2]), left = std::atoi(argv[3]);
    const int side = d.info().pixelHeight;
    if (size < 1 || size > 4 * side || left < 0 || left + side > d.info().pixelWidth) {
      std::fprintf(stderr, "%s: an icon of %d pixels from column %d does not fit the picture\n",
                   picture, size, left);
      return 2;
    }
    const bool ok = writePng(argv[5], squareIcon(d, left, size));
    if (!ok) std::fprintf(stderr, "could not write %s\n", argv[5]);
    return ok ? 0 : 1;
  }
  const std::string prefix = argv[argc - 1];
  const int scale = d.info().pixelWidth < 640 ? 2 : 1;
  const bool ok =
      writePng(prefix + ".png", exactPixels(d, scale)) &&
      writePng(prefix + "-terminal.png", terminalCells(d, false)) &&
      writePng(prefix + "-terminal-common.png", terminalCells(d, true)) &&
      writePng(prefix + "-terminal-256.png", terminalShows(d, ColourDepth::indexed256)) &&
      writePng(prefix + "-terminal-16.png", terminalShows(d, ColourDepth::basic16));
  if (!ok) std::fprintf(stderr, "could not write %s*.png\n", prefix.c_str());
  return ok ? 0 : 1;
}
