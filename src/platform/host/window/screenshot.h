// SPDX-License-Identifier: MIT
// Screenshots of the emulated screen as PNG files.
#pragma once

#include <string>

#include "platform/shared/vga_frame.h"

// Saves the frame at its own size as a PNG where the game writes its files (the save folder, see
// writePath), under the first free name of bztrd001.png, bztrd002.png, ... (more digits past
// 999); an existing file is never replaced. Returns the path, or an empty text and a one-line
// reason in error.
std::string saveScreenshot(const Frame& frame, std::string& error);
// Saves the frame as saveScreenshot does and tells the player on stderr where it went, or why
// it could not be saved.
void takeScreenshot(const Frame& frame);
