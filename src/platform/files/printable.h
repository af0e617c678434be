// SPDX-License-Identifier: MIT
// Text taken from a file, made safe to print in a message on a terminal.
#pragma once

#include <string>
#include <string_view>

// The bytes as a terminal may show them: printable ASCII and whole UTF-8 characters that print
// are kept; every other byte (a control such as ESC or BEL, DEL, a C1 control, a byte of an
// invalid or overlong UTF-8 sequence, a character that turns the direction of text) is written
// as \xNN, and a backslash as \\, so that nothing read from a file can act on the terminal.
std::string printable(std::string_view bytes);
