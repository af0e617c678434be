// SPDX-License-Identifier: MIT
// The map file "test.bzm" that fills the run's MapRows, and the wall test.
#pragma once

// Reads the 23 fields of "test.bzm" into the run's mapRows(), afresh at every new game. A missing
// file raises "File not found", a file that ends before the 23rd field "Input past end of file".
void loadMap();

// True when the column (from 1) lies within the text of that row of mapRows() and holds one of
// the wall characters "|", "-" and "+". Every other cell is open floor, the cells past the
// end of a row included.
bool isWall(int row, int col);
