// SPDX-License-Identifier: MIT
// The emulated display: its mode, the text grid, the cursor, the palette and the framebuffer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The four display modes the game knows: the start-up text screen and three VGA graphics modes.
enum class DisplayMode : std::uint8_t { Text, Vga11, Vga12, Vga13 };

// What a mode looks like: its text grid, the pixels behind it and its colour range.
struct ModeInfo {
  int cols;              // text columns
  int rows;              // text rows
  int cellWidth;         // pixels per text cell, across (the text screen's as a VGA draws it)
  int cellHeight;        // pixels per text cell, down (the text screen's as a VGA draws it)
  int pixelWidth;        // framebuffer width; 0 on the text screen
  int pixelHeight;       // framebuffer height; 0 on the text screen
  int maxTextColour;     // highest text colour number the mode accepts (16 and up blink)
  int entryColour;       // text colour set on entering the mode
  int lastPaletteEntry;  // highest palette entry a program may set
  int pixelMask;         // the bits of a pixel's colour the VGA's planes hold
};

const ModeInfo& modeInfo(DisplayMode mode);

// One palette entry as the VGA DAC holds it: 6 bits per component (0 to 63).
struct Rgb6 {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb6&) const = default;
};

using Palette = std::array<Rgb6, 256>;

// The default palettes loaded when a mode is entered (defined in default_palettes.cpp).
const Palette& defaultPalette(DisplayMode mode);

// One cell of the text grid. In the graphics modes the character is drawn into the framebuffer;
// isText says that no pixel of the cell has changed since, so its pixels are exactly its glyph in
// its colour over colour 0 and a host that shows characters may show it as one.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t colour = 0;
  bool isText = true;
  bool operator==(const Cell&) const = default;
};

class Display {
 public:
  Display();

  // Back to the state of a freshly started PC: the text screen, cleared, colour 7.
  void reset();

  DisplayMode mode() const { return mode_; }
  const ModeInfo& info() const { return *info_; }
  int cols() const { return info_->cols; }
  int rows() const { return info_->rows; }

  // Entering a mode other than the current one clears the screen, loads the mode's default
  // palette, sets its entry text colour and puts the cursor home: a wipe (the game switches
  // through Machine::setMode, which first shows what no frame has carried). The current mode
  // changes nothing.
  void setMode(DisplayMode mode);

  // Text grid, rows and columns counted from 1.
  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  // Writes a character into the grid; in a graphics mode also its glyph into the framebuffer.
  void putChar(int row, int col, std::uint8_t ch, std::uint8_t colour);
  // Clears rows first..last (text and pixels) to colour 0; a wipe unless rowsEmpty (the game
  // clears through Machine::clearRows, which first shows what no frame has carried).
  void clearRows(int first, int last);
  // True when rows first..last hold nothing: no character, no pixel other than colour 0.
  bool rowsEmpty(int first, int last) const;
  // Moves rows first+1..last up by one (text and pixels); row last becomes empty in colour 0.
  void scrollUp(int first, int last);

  // Cursor and text colour, as the console keeps them; rows and columns counted from 1.
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  // Moves the cursor; a change the player sees while the cursor is shown.
  void setCursor(int row, int col);
  // After a character in the last column: the cursor stays there, the next character goes to
  // the next row. Not seen on the screen.
  bool wrapPending() const { return wrapPending_; }
  void setWrapPending(bool pending) { wrapPending_ = pending; }
  int textColour() const { return textColour_; }
  // Sets the colour of the characters written from now on; seen while the cursor is shown, as
  // the cursor is drawn in it.
  void setTextColour(int colour);
  // Shown only while a line is being edited.
  void showCursor(bool shown);
  bool cursorShown() const { return cursorShown_; }

  // Palette, as the picture viewer loads it. A change recolours what is already on the screen.
  const Palette& palette() const { return palette_; }
  void setPaletteEntry(int index, Rgb6 colour);

  // Framebuffer of palette indices (graphics modes), text included. Points off the screen are
  // ignored; a pixel set to the colour it has changes nothing.
  void plotPixel(int x, int y, std::uint8_t colour);
  std::uint8_t pixel(int x, int y) const { return pixels_[y * info_->pixelWidth + x]; }
  const std::uint8_t* pixelRow(int y) const { return pixels_.data() + y * info_->pixelWidth; }

  // Counts every visible change; a host compares it with what it last presented.
  std::uint64_t version() const { return version_; }
  // Counts the changes of what the screen holds (mode, cells, pixels, palette), the cursor
  // left out: what a wipe would lose.
  std::uint64_t contentVersion() const { return contentVersion_; }
  // Counts the wipes (a mode entered, rows cleared): each begins a new screen of text.
  std::uint64_t wipes() const { return wipes_; }
  // The rows scrolled up since the last wipe: a row's text moves up by one at each.
  std::uint64_t scrolledSinceWipe() const { return scrolled_; }

 private:
  int index(int row, int col) const { return (row - 1) * info_->cols + (col - 1); }
  void clearAll();
  void wiped() {
    ++wipes_;
    scrolled_ = 0;
  }
  void touch() { ++version_; }
  void touchContent() {
    ++version_;
    ++contentVersion_;
  }

  DisplayMode mode_ = DisplayMode::Text;
  const ModeInfo* info_;
  int cellShiftY_ = 4;  // log2 of the cell height
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> pixels_;
  Palette palette_{};
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  bool wrapPending_ = false;
  int textColour_ = 7;
  bool cursorShown_ = false;
  std::uint64_t version_ = 0;
  std::uint64_t contentVersion_ = 0;
  std::uint64_t wipes_ = 0;
  std::uint64_t scrolled_ = 0;
};
