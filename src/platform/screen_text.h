// SPDX-License-Identifier: MIT
// The text grid of the display as readable text, for transcripts and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"

// Each row of the text grid in UTF-8, trailing blanks removed. Cells showing pixels read as blanks.
std::vector<std::string> screenRows(const Display& display);
// The rows joined with line feeds, empty rows at the bottom left out.
std::string screenText(const Display& display);
// The colours of one row (1-based) as hexadecimal digits, one per cell ('.' for a pixel cell).
std::string colourRow(const Display& display, int row);
