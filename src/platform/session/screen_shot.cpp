// SPDX-License-Identifier: MIT
// Taking a screen from the display: its rows, colour runs and digests.
#include "platform/session/screen_shot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/pc/screen_text.h"

namespace {

// Reduces the display to a ScreenShot, which can be compared and written as text. screenShot
// copies the mode, cursor and rows, and shortens the rest: the palette and visible pixels become
// digests, and each row's colours become runs. Modes are named by modeName, and modeNamed searches
// this table through it, so a mode can be read back only if it is listed here and has a name of
// its own there.
constexpr DisplayMode kModes[] = {DisplayMode::Text, DisplayMode::Vga11, DisplayMode::Vga12,
                                  DisplayMode::Vga13};

// 64-bit FNV-1a, enough to tell two pictures or palettes apart in a regression check.
struct Digest {
  std::uint64_t h = 14695981039346656037ull;                          // the FNV-1a offset basis
  // The xor comes before the multiplication, as FNV-1a requires; the unsigned product wraps at 64
  // bits, which is part of the hash.
  void add(std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; }  // the FNV-1a prime
  std::string text() const {
    char out[20];
    // Padded to 16 digits, so digests have a fixed width; with the closing zero they need 17 of
    // the 20 bytes.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
  }
};

std::string paletteDigest(const Display& d) {
  Digest digest;
  for (const Rgb6& c : d.palette()) {
    digest.add(c.red);
    digest.add(c.green);
    digest.add(c.blue);
  }
  return digest.text();
}

// Only cells that show the framebuffer count: pixels under text are not seen.
std::string pixelDigest(const Display& d) {
  const ModeInfo& m = d.info();
  if (m.pixelWidth == 0) return "none";
  Digest digest;
  bool any = false;
  for (int r = 1; r <= d.rows(); ++r)
    for (int c = 1; c <= d.cols(); ++c) {
      if (d.cell(r, c).isText) continue;
      any = true;
      for (int y = (r - 1) * m.cellHeight, yEnd = std::min(y + m.cellHeight, m.pixelHeight);
           y < yEnd; ++y)
        for (int x = (c - 1) * m.cellWidth, xEnd = x + m.cellWidth; x < xEnd; ++x)
          digest.add(d.pixel(x, y));
    }
  // Without this flag, a picture mode covered entirely by text would give the digest of no bytes
  // instead of "none".
  return any ? digest.text() : "none";
}

// A row's colours as runs, "7*28 0*52"; "." stands for cells that show pixels.
std::string colourRuns(const Display& d, int row) {
  std::string out;
  std::string run;
  int count = 0;
  auto flush = [&] {
    // The first cell always differs from the empty run and so calls flush before anything is
    // counted; nothing may be written then.
    if (count == 0) return;
    if (!out.empty()) out += ' ';
    out += run + "*" + std::to_string(count);
  };
  for (int c = 1; c <= d.cols(); ++c) {
    const Cell& cell = d.cell(row, c);
    std::string now = cell.isText ? std::to_string(cell.colour) : ".";
    if (now != run) {
      flush();
      run = std::move(now);
      count = 0;
    }
    ++count;
  }
  // The last run has no change of colour after it to write it out. Cells 7, 7, 0 give "7*2" in the
  // loop and "0*1" here.
  flush();
  return out;
}

}  // namespace

std::string ScreenShot::text() const { return joinedRows(rows); }

ScreenShot screenShot(const Display& d, std::string moment) {
  ScreenShot s;
  s.moment = std::move(moment);
  s.mode = d.mode();
  s.cursorRow = d.cursorRow();
  s.cursorCol = d.cursorCol();
  s.cursorShown = d.cursorShown();
  s.palette = paletteDigest(d);
  s.pixels = pixelDigest(d);
  s.rows = screenRows(d);
  for (int r = 1; r <= d.rows(); ++r) s.colours.push_back(colourRuns(d, r));
  return s;
}

const char* modeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Vga11:
      return "11h";
    case DisplayMode::Vga12:
      return "12h";
    case DisplayMode::Vga13:
      return "13h";
    case DisplayMode::Text:
      break;
  }
  return "text";
}

std::optional<DisplayMode> modeNamed(std::string_view name) {
  for (const DisplayMode mode : kModes)
    if (name == modeName(mode)) return mode;
  return std::nullopt;
}

std::string cursorText(const ScreenShot& s) {
  return std::to_string(s.cursorRow) + " " + std::to_string(s.cursorCol) +
         (s.cursorShown ? " shown" : " hidden");
}
