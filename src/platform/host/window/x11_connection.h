// SPDX-License-Identifier: MIT
// The X server connection behind the game's window, for waiting on it cheaply.
#pragma once

#include <SDL.h>

// The file descriptor of the window's X server connection, or -1 when the window is not on
// X11. SDL's own wait pumps all its event sources each time it wakes, which costs more than
// the game's frequent short waits can afford; a wait on this descriptor wakes only for the
// X server.
int xConnectionFd(SDL_Window* window);
