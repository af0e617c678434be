// SPDX-License-Identifier: MIT
// Screens for a terminal with only the 8 normal background colours (the Linux console).
#pragma once

#include "platform/host/terminal/screen_image.h"

// Changes the cells of a screen of basic colours (0 to 15) so that no background is bright
// (8 to 15) while each cell looks as near as it can: a half block whose lower half is bright
// over a normal upper half is drawn as the lower half block with the colours swapped; a bright
// blank becomes a full block; otherwise the bright background becomes its normal form (9, light
// red, becomes 1, red), as the console itself shows a bright background.
void keepNormalBackgrounds(TermScreen& screen);
