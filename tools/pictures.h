// SPDX-License-Identifier: MIT
// The game's own pictures, each drawn from nothing and returned as the bytes of its file.
#pragma once

#include <string>

// "qvr.bmp": the studio's splash, 1 bit per pixel, 640x480 (mode 11h).
std::string studioPicture();
// "bztrd.bmp": the title, Brax facing two Phorpolians under a ringed planet; 8 bits per pixel,
// 320x200 (mode 13h).
std::string titlePicture();
// "end.bmp": the mission complete, Brax over the wrecked master controller at sunrise; 4 bits
// per pixel, 640x480 (mode 12h). Its first 16 colours keep 0 black, 7 light gray and 15 white,
// so text drawn after it stays readable.
std::string closingPicture();
