// SPDX-License-Identifier: MIT
// What the terminal named by TERM can do, from its compiled terminfo description.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a compiled terminfo description (the bytes of its file) gives a way to move the cursor
// to any cell (cursor_address). Empty when the bytes are no such description.
std::optional<bool> describesCursorMoves(std::string_view compiled);

// Whether the terminal named term can move the cursor to any cell, from the description in the
// places terminfo is looked for ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS, /etc/terminfo,
// /lib/terminfo, /usr/share/terminfo). "dumb" never can. Empty when term is empty or no
// description of it is found: nothing is known then.
std::optional<bool> terminalMovesCursor(const std::string& term);
