// SPDX-License-Identifier: MIT
// Reading one field from a typed line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one field of a typed line: leading blanks and tabs skipped; a quoted field runs to the
// next double quote (or the end); otherwise to the first comma or the end, trailing blanks
// removed. Empty when anything but blanks follows the field (a comma, or text after a closing
// quote): the line is then asked for again.
std::optional<std::string> readField(std::string_view line);
