// SPDX-License-Identifier: MIT
// The text grid of the display as readable text, for screen lists, transcripts and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/display.h"

// Each row of the text grid in UTF-8, trailing blanks removed. Cells showing pixels read as blanks.
std::vector<std::string> screenRows(const Display& display);
// Rows joined with line feeds, the empty rows at the bottom left out.
std::string joinedRows(std::vector<std::string> rows);
// The rows of the display so joined.
std::string screenText(const Display& display);
