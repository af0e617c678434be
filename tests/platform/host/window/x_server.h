// SPDX-License-Identifier: MIT
// A private X server for the window tests, and what its windows show, as a player sees them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xserver {

// Starts Xvfb once for the test program (1280x1024, 24 bits, a German keyboard, which has
// a key for the letter Ü) and points DISPLAY at it.
// Returns an empty text when it runs; otherwise why it cannot (Xvfb is not installed ...).
std::string start();

// The screen's size in pixels.
int screenWidth();
int screenHeight();

// The top-level window with this title, or 0 when none is there yet.
unsigned long findWindow(const std::string& title);
// The title a window shows.
std::string windowTitle(unsigned long window);

// What a window shows, read from the X server: pixels as 0x00RRGGBB, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
Picture windowPicture(unsigned long window);
// One pixel of what a window shows, as 0x00RRGGBB; 0 when it cannot be read.
std::uint32_t windowPixel(unsigned long window, int x, int y);

// Resizes the window, as a player dragging its border does.
void resizeWindow(unsigned long window, int width, int height);
// Asks the window to close, as the window manager does when the player clicks its close button.
void closeWindow(unsigned long window);

// Whether xdotool is installed; runs it with the arguments and says whether it succeeded.
bool haveXdotool();
bool xdotool(const std::vector<std::string>& args);

}  // namespace xserver
