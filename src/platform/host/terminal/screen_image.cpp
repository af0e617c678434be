// SPDX-License-Identifier: MIT
// Composing the terminal cells from the display: glyphs, half blocks, colours and the size notice.
#include "platform/host/terminal/screen_image.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/host/terminal/block_colour.h"
#include "platform/host/terminal/normal_backgrounds.h"
#include "platform/host/terminal/picture_colours.h"
#include "platform/pc/cp437.h"

namespace {

// The terminal's colour for each colour met in a frame, remembered: finding the nearest of 256
// or 16 is the costly part, and neighbouring cells mostly share their colours.
class ColourCodes {
 public:
  explicit ColourCodes(ColourDepth depth) : depth_(depth) {}
  std::uint32_t operator()(Rgb8 c) {
    const std::uint32_t rgb = terminalColour(c, ColourDepth::direct);
    if (depth_ == ColourDepth::direct) return rgb;
    Slot& slot = slots_[colourSlot(rgb, kSlotBits)];
    if (slot.rgb != rgb) slot = Slot{rgb, terminalColour(c, depth_)};
    return slot.code;
  }

 private:
  struct Slot {
    std::uint32_t rgb = ~0u;
    std::uint32_t code = 0;
  };
  static constexpr int kSlotBits = 9;
  ColourDepth depth_;
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

void resize(TermScreen& out, int cols, int rows) {
  out.cols = cols;
  out.rows = rows;
  out.cells.assign(static_cast<std::size_t>(cols * rows), TermCell{});
  out.cursorShown = false;
  out.cursorRow = 0;
  out.cursorCol = 0;
}

// The notice shown while the terminal is too small, centred and wrapped to its width.
void composeNotice(TermSize need, TermSize terminal, TermScreen& out) {
  resize(out, std::max(terminal.cols, 1), std::max(terminal.rows, 1));
  const std::string text = "Please enlarge the terminal to at least " + std::to_string(need.cols) +
                           " x " + std::to_string(need.rows) + " characters (it is " +
                           std::to_string(terminal.cols) + " x " + std::to_string(terminal.rows) +
                           " now); keys are ignored until then.";
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > static_cast<std::size_t>(out.cols)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  lines.push_back(line);
  const int top = std::max(0, (out.rows - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < out.rows; ++i) {
    const int width = std::min(static_cast<int>(lines[i].size()), out.cols);
    const int left = (out.cols - width) / 2;
    for (int c = 0; c < width; ++c)
      out.at(top + i, left + c).glyph = static_cast<char32_t>(lines[i][c]);
  }
}

}  // namespace

TermSize neededSize(DisplayMode mode) {
  return mode == DisplayMode::Vga11 || mode == DisplayMode::Vga12 ? TermSize{80, 30}
                                                                  : TermSize{80, 25};
}

bool tooSmallFor(DisplayMode mode, TermSize terminal) {
  const TermSize need = neededSize(mode);
  // A terminal that does not tell its size is taken to be large enough.
  const bool known = terminal.cols > 0 && terminal.rows > 0;
  return known && (terminal.cols < need.cols || terminal.rows < need.rows);
}

void composeScreen(const Display& display, ColourDepth depth, TermSize terminal, TermScreen& out) {
  const TermSize need = neededSize(display.mode());
  if (tooSmallFor(display.mode(), terminal)) return composeNotice(need, terminal, out);
  // The game's screen stands in the middle of a larger terminal, on colour 0.
  const TermSize size{std::max(terminal.cols, need.cols), std::max(terminal.rows, need.rows)};
  if (out.cols != size.cols || out.rows != size.rows) resize(out, size.cols, size.rows);
  const int top = (size.rows - need.rows) / 2;
  const int left = (size.cols - need.cols) / 2;

  const BlockColours colours(display.palette());
  ColourCodes colour(depth);
  PictureColours pictureColour(depth);
  const ModeInfo& info = display.info();
  const bool text = display.mode() == DisplayMode::Text;
  // Terminal cells per text cell, across: 2 in mode 13h, else 1.
  const int span = need.cols / info.cols;
  const std::uint32_t ground = colour(colours.entry(0));
  const TermCell border{U' ', ground, ground, false};
  for (int row = 0; row < size.rows; ++row) {
    for (int col = 0; col < size.cols; ++col) {
      if (row < top || row >= top + need.rows || col < left || col >= left + need.cols)
        out.at(row, col) = border;
    }
  }

  for (int row = 0; row < info.rows; ++row) {
    for (int col = 0; col < info.cols; ++col) {
      const Cell& cell = display.cell(row + 1, col + 1);
      TermCell& first = out.at(top + row, left + col * span);
      if (cell.isText) {
        first.glyph = cp437ToUnicode(cell.ch);
        // On the text screen colours 16 to 31 are colours 0 to 15, blinking.
        first.foreground = colour(colours.entry(text ? cell.colour & 15 : cell.colour));
        first.background = ground;
        first.blink = text && cell.colour >= 16;
        for (int i = 1; i < span; ++i)
          out.at(top + row, left + col * span + i) =
              TermCell{U' ', first.foreground, ground, false};
        continue;
      }
      const int blockWidth = info.cellWidth / span;
      const int half = info.cellHeight / 2;
      for (int i = 0; i < span; ++i) {
        const int x = col * info.cellWidth + i * blockWidth;
        const int y = row * info.cellHeight;
        TermCell& t = out.at(top + row, left + col * span + i);
        // The pattern of the dithering is laid on the game's screen, not on the terminal.
        const int patternX = col * span + i;
        t.foreground = pictureColour.at(colours.blockColour(display, x, y, blockWidth, half),
                                        patternX, 2 * row);
        t.background = pictureColour.at(colours.blockColour(display, x, y + half, blockWidth, half),
                                        patternX, 2 * row + 1);
        // Two halves alike are a blank in that colour, which costs the terminal less.
        t.glyph = t.foreground == t.background ? U' ' : kUpperHalfBlock;
        t.blink = false;
      }
    }
  }
  if (depth == ColourDepth::linuxConsole) keepNormalBackgrounds(out);
  out.cursorShown = display.cursorShown();
  out.cursorRow = top + std::clamp(display.cursorRow(), 1, info.rows) - 1;
  out.cursorCol = left + (std::clamp(display.cursorCol(), 1, info.cols) - 1) * span;
}
