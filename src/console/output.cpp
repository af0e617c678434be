// SPDX-License-Identifier: MIT
// The output rules: the fit rule, wrap pending, the scroll window and the control bytes.
#include "console/output.h"

#include <algorithm>

#include "console/console.h"
#include "console/number_form.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"

namespace {

Display& display() { return pc().display; }

// The rows that scroll: all but the last row of the screen.
int scrollBottom() { return display().rows() - 1; }

// A glyph in the last column leaves the cursor there with the wrap pending; the next glyph makes
// the line end first, so a row filled exactly does not scroll early.
void putGlyph(std::uint8_t byte) {
  Display& d = display();
  if (d.wrapPending()) lineEnd();
  d.putChar(d.cursorRow(), d.cursorCol(), byte, static_cast<std::uint8_t>(d.textColour()));
  if (d.cursorCol() == d.cols())
    d.setWrapPending(true);
  else
    d.setCursor(d.cursorRow(), d.cursorCol() + 1);
}

// The cursor column as the tab rule sees it: past the last column while the wrap is pending.
int logicalColumn() {
  return display().wrapPending() ? display().cols() + 1 : display().cursorCol();
}

void moveBy(int rows, int cols) {
  Display& d = display();
  // Movement stops at the screen edges: it neither wraps to another row nor scrolls.
  d.setWrapPending(false);
  d.setCursor(std::clamp(d.cursorRow() + rows, 1, d.rows()),
              std::clamp(d.cursorCol() + cols, 1, d.cols()));
}

}  // namespace

void lineEnd() {
  Display& d = display();
  // Dropping the pending wrap here makes a full row followed by a line end advance one row, not
  // two.
  d.setWrapPending(false);
  // With 25 rows, a cursor on row 24 or 25 scrolls rows 1 to 24 and lands on row 24; row 25 stays
  // put.
  if (d.cursorRow() >= scrollBottom()) {
    d.scrollUp(1, scrollBottom());
    d.setCursor(scrollBottom(), 1);
  } else {
    d.setCursor(d.cursorRow() + 1, 1);
  }
}

void writeByte(std::uint8_t byte) {
  Display& d = display();
  switch (byte) {
    case 7:
      pc().beep();
      return;
    case 9:
      // At least one blank is written: column 1 goes to 9, column 9 to 17. In column 80 of 80, one
      // blank makes the logical column 81, which ends the loop before blanks spill onto the next
      // row.
      do putGlyph(' ');
      while ((logicalColumn() - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      // Either byte is a whole line end, so the pair 13, 10 advances two rows.
      lineEnd();
      return;
    case 11:
      d.setWrapPending(false);
      d.setCursor(1, 1);
      return;
    case 12:
      // Unlike clearScreen, this keeps the last row.
      pc().clearRows(1, scrollBottom());
      d.setWrapPending(false);
      d.setCursor(1, 1);
      return;
    case 28:
      moveBy(0, 1);
      return;
    case 29:
      moveBy(0, -1);
      return;
    case 30:
      moveBy(-1, 0);
      return;
    case 31:
      moveBy(1, 0);
      return;
    default:
      putGlyph(byte);
  }
}

void writePiece(std::string_view piece) {
  Display& d = display();
  const int room = d.wrapPending() ? 0 : d.cols() - d.cursorCol() + 1;
  // At column 75 of 80 the room is 6: six bytes stay, seven start a new row. From column 1 a
  // longer piece just wraps glyph by glyph. Control bytes count as one each.
  if (static_cast<int>(piece.size()) > room && (d.cursorCol() != 1 || d.wrapPending())) lineEnd();
  for (char c : piece) writeByte(static_cast<std::uint8_t>(c));
}

void clearScreen() {
  Display& d = display();
  pc().clearRows(1, d.rows());
  d.setCursor(1, 1);
  d.setWrapPending(false);
}

void nameScreen(std::string_view label, std::string_view summary) {
  pc().nameScreen(label, summary);
}

void setTextColor(int colour) {
  if (colour < 0 || colour > display().info().maxTextColour) raisePcError("Illegal function call");
  display().setTextColour(colour);
}

void moveCursor(int row, int col) {
  Display& d = display();
  if (row < 1 || row > d.rows() || col < 1 || col > d.cols()) raisePcError("Illegal function call");
  d.setCursor(row, col);
  d.setWrapPending(false);
}

void writeText(std::string_view text) { writePiece(text); }

void writeLine(std::string_view text) {
  writePiece(text);
  lineEnd();
}

// The form's blanks count towards the fit: -12 needs four columns.
void writeNumber(std::int16_t value) { writePiece(integerForm(value)); }

void writeNumberLine(std::int16_t value) {
  writeNumber(value);
  lineEnd();
}
