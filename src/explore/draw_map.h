// SPDX-License-Identifier: MIT
// Drawing the map on a cleared screen.
#pragma once

// Clears the screen and writes map row i on screen row i, for i = 1 to 23. A row longer than
// the screen is wide continues on the next screen row and pushes the later rows down.
void drawMap();
