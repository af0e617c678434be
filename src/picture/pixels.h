// SPDX-License-Identifier: MIT
// Drawing a picture's pixel data on the graphics screen.
#pragma once

#include "picture/bitmap_header.h"

class InputFile;

// Reads the pixel rows from the current position, bottom row first, and plots them with the
// picture's top-left pixel at (0, 0). Only 1, 4, 8 and 24 bits per pixel are drawn. Each row is
// exactly the bytes of its units, with no padding skipped, and its last unit is drawn whole.
// Past the end of the file every pixel is colour 0. The work is bounded by the file's size and
// the screen's, whatever size the header claims.
void drawPixels(InputFile& file, const BitmapHeader& header);
