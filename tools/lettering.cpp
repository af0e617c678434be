// SPDX-License-Identifier: MIT
// The block font of the pictures' lettering.
#include "lettering.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Glyph = std::vector<std::string>;

// The table is built on the first call and kept for the rest of the run, so references into it
// stay valid. Each glyph has seven rows of equal length, '#' marking a painted dot, but widths
// differ from two dots for the space to five for M. A new glyph must keep to seven rows, because
// paintText reads exactly that many.
const std::map<char, Glyph>& font() {
  static const std::map<char, Glyph> glyphs = {
      {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
      {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
      {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
      {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
      {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
      {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
      {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
      {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'K', {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"}},
      {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
      {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
      {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
      {'Q', {".##.", "#..#", "#..#", "#..#", "#.##", "#..#", ".##."}},
      {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
      {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
      {'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."}},
      {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#.#", "#.#", "#.#", ".#.", ".#.", ".#.", ".#."}},
      {'Z', {"####", "...#", "..#.", ".#..", "#...", "#...", "####"}},
      {' ', {"..", "..", "..", "..", "..", "..", ".."}},
  };
  return glyphs;
}

// Only capitals other than J and the space are present; for anything else at() throws
// std::out_of_range.
const Glyph& glyph(char c) { return font().at(c); }

}  // namespace

int textWidth(std::string_view text, int scale) {
  // Starting at -1 cancels the gap counted after the last letter. "IT" at scale 8 gives -1 + 4 + 4
  // = 7 dots, or 56 pixels. An empty text gives -scale.
  int dots = -1;
  for (char c : text) dots += static_cast<int>(glyph(c)[0].size()) + 1;
  return dots * scale;
}

// x is a copy that serves as the pen position, moving right letter by letter, while y stays at the
// top of the line. Dots beyond the canvas are clipped by Canvas::block.
void paintText(Canvas& canvas, std::string_view text, int x, int y, int scale,
               const std::function<Rgb(int row)>& colour) {
  for (char c : text) {
    const Glyph& g = glyph(c);
    // The colour function receives rows 0 to 6 from the top, so a caller can index a table of
    // seven colours with it.
    for (int row = 0; row < 7; ++row)
      for (std::size_t col = 0; col < g[static_cast<std::size_t>(row)].size(); ++col)
        if (g[static_cast<std::size_t>(row)][col] == '#')
          canvas.block(x + static_cast<int>(col) * scale, y + row * scale, scale, colour(row));
    // Moves on by the letter's own width and one blank dot, the same step textWidth counts, so
    // text centred by that width lines up.
    x += (static_cast<int>(g[0].size()) + 1) * scale;
  }
}

void paintText(Canvas& canvas, std::string_view text, int x, int y, int scale, Rgb colour) {
  paintText(canvas, text, x, y, scale, [colour](int) { return colour; });
}
