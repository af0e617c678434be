// SPDX-License-Identifier: MIT
// Colours as a terminal is told them: 24-bit, the nearest of 256, or the nearest of 16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pc/dac_colour.h"

// How many colours the terminal shows. The Linux console shows the 16 basic colours in the
// foreground but only the 8 normal ones (0 to 7) in the background.
enum class ColourDepth : std::uint8_t { basic16, indexed256, direct, linuxConsole };

// The depth for a terminal with these COLORTERM and TERM values (either may be null): 24-bit
// when COLORTERM says truecolor or 24bit, the Linux console's for TERM linux (and its variants
// linux-*), 256 when TERM names 256 colours (or direct colour), else 16.
ColourDepth colourDepthFor(const char* colorterm, const char* term);

// The nearest of the 240 fixed colours of a 256-colour terminal (16 to 255: the 6x6x6 cube and
// the gray ramp). The first 16 are left out: terminals let their users change them.
int nearest256(Rgb8 colour);
// The nearest of the 16 basic colours, in the terminal's numbering (0 black, 1 red, 2 green,
// 3 yellow or brown, 4 blue, 5 magenta, 6 cyan, 7 white, 8 to 15 their bright forms).
int nearest16(Rgb8 colour);

// The colour as it is sent at this depth: the packed 0xRRGGBB for 24-bit, else the index.
std::uint32_t terminalColour(Rgb8 colour, ColourDepth depth);
// The colour a terminal shows for a colour as it is sent at this depth (terminalColour's result):
// the 16 basic colours as a PC shows them, the 240 fixed colours as terminals define them.
Rgb8 shownColour(std::uint32_t code, ColourDepth depth);
// Where a colour (packed 0xRRGGBB) is remembered in a table of 2^bits slots (bits at most 16).
// Knuth's multiplicative hash: 2654435761 is about 2^32 divided by the golden ratio, so the top
// bits of the product spread neighbouring colours over the slots.
inline std::size_t colourSlot(std::uint32_t rgb, int bits) {
  return static_cast<std::size_t>((rgb * 2654435761u) >> (32 - bits));
}

// Appends the select-graphic-rendition parameters for a foreground or background colour (no
// CSI, no 'm'), e.g. "38;2;255;85;85", "48;5;203" or "91". Bright colours use the bright codes
// 90-97 and 100-107, never bold.
void appendColourParams(std::string& out, bool background, std::uint32_t colour, ColourDepth depth);
