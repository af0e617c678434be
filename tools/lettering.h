// SPDX-License-Identifier: MIT
// Big block lettering for the pictures: a font of 7 rows whose every dot is a square, so that
// letters stay sharp on a terminal that shows each block of pixels as one colour.
#pragma once

#include <functional>
#include <string_view>

#include "canvas.h"

// The width in pixels of the text with dots of `scale` pixels and one dot between letters.
int textWidth(std::string_view text, int scale);

// Paints the text with its top-left corner at (x, y). The colour of each dot comes from its
// row of the font (0 to 6), so letters may be shaded from top to bottom.
void paintText(Canvas& canvas, std::string_view text, int x, int y, int scale,
               const std::function<Rgb(int row)>& colour);
void paintText(Canvas& canvas, std::string_view text, int x, int y, int scale, Rgb colour);
