// SPDX-License-Identifier: MIT
// The output rules of the console, shared by the writing operations and the line editor.
#pragma once

#include <cstdint>
#include <string_view>

// Writes one piece: first the fit rule (a line end when the piece does not fit on the rest of
// the row), then every byte by the byte rules.
void writePiece(std::string_view piece);
// Writes one byte at the cursor: a glyph, or the effect of a control byte.
void writeByte(std::uint8_t byte);
// The cursor goes to column 1 of the next row, scrolling the scroll window at its bottom.
void lineEnd();
