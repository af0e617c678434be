// SPDX-License-Identifier: MIT
// The game's icon on its window, for the desktop's task bar, dock and window switcher.
#pragma once

#include <SDL.h>

// Gives the window the game's icon (the icon's 64-pixel PNG, carried in the program). A build
// made without the icon's PNG, or a picture that cannot be read, leaves the desktop's own.
void setWindowIcon(SDL_Window* window);
