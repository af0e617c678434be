// SPDX-License-Identifier: MIT
// The window host: the emulated PC in a window, pixel for pixel as a VGA screen shows it.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/host.h"
#include "platform/shared/host_options.h"

// Opens the game's window on the desktop (SDL2), scaled and drawn as the options ask. Returns null
// with a one-line reason in error when no window can be opened (no display, for instance). Closing
// the window ends the run with status 0; destroying the host closes the window.
std::unique_ptr<Host> openWindowHost(const HostOptions& options, std::string& error);
