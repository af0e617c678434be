// SPDX-License-Identifier: MIT
// Code page 437, the PC's character set, and its Unicode equivalents.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character that shows the glyph of a code page 437 byte. The bytes 0x01 to 0x1F
// and 0x7F have the PC's symbol glyphs (smileys, arrows, the house); 0x00 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte for a typed Unicode character, or -1 when the PC has no such
// character. Only printable characters are mapped; the symbol glyphs of the control bytes are not.
int unicodeToCp437(char32_t ch);

// Appends the UTF-8 encoding of ch.
void appendUtf8(std::string& out, char32_t ch);
