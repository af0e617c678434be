// SPDX-License-Identifier: MIT
// Tiny pictures for the window tests, made as the game's bitmap files, with the colours they
// must show in the window; and reading back the PNG screenshots.
#pragma once

#include <cstdint>
#include <string>

#include "platform/shared/vga_frame.h"

// 640x480, 16 colours: colour (x / 40 + y / 30) % 16 of a palette unlike the default one.
std::string fourBitPicture();
// 320x200, 256 colours: colour (x + y) % 256, palette entry i = red i, green 255 - i, blue 7i.
std::string eightBitPicture();
// 320x200, 24 bits: a gray ramp, pixel x of every row gray x * 255 / 319.
std::string grayRampPicture();

// The colour a window shows for an 8-bit component that passed through the 6-bit DAC.
std::uint32_t throughDac(int red, int green, int blue);

// The pixels of a PNG file; an empty frame when it cannot be read.
Frame readPng(const std::string& name);
