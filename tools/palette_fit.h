// SPDX-License-Identifier: MIT
// Turning a drawn picture into palette indices: the colours the VGA can show, a palette fitted
// to a picture, and the nearest palette colour for each pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap_writer.h"
#include "canvas.h"

// The colour as the VGA's DAC holds it (6 bits a component), written back as 8-bit components
// that the game's division by 4 turns into exactly those 6 bits.
bitmap::Colour dacColour(Rgb colour);

// The 4x4 ordered pattern at a pixel: from -0.5 to 0.5, evenly spread over each 4x4 block.
float orderedThreshold(int x, int y);
// Colour a or b at the pixel (centre x, y), so that over a 4x4 block t of the pixels are b:
// a gradient between two palette colours made of those two colours only.
Rgb orderedMix(Rgb a, Rgb b, float t, float x, float y);

// A palette of at most `count` colours fitted to the picture (median cut, then refined).
std::vector<bitmap::Colour> fitPalette(const Canvas& canvas, int count);

// The index of the nearest palette colour for each pixel, top row first.
std::vector<std::uint8_t> nearestIndices(const Canvas& canvas,
                                         const std::vector<bitmap::Colour>& palette);

// The bitmap file of a picture with 1, 4 or 8 bits per pixel.
std::string indexedFile(int bitCount, const Canvas& canvas,
                        const std::vector<bitmap::Colour>& palette,
                        const std::vector<std::uint8_t>& indices);
