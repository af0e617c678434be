// SPDX-License-Identifier: MIT
// How the window draws: through the graphics card, or in the window's own pixels with no
// OpenGL at all; chosen before SDL loads either.
#pragma once

#include "platform/shared/host_options.h"

// Whether the machine has a graphics card this user may draw with: a DRI render node under
// `driFolder` (/dev/dri on Linux) that opens for reading and writing.
bool haveGpu(const char* driFolder = "/dev/dri");

// The path to take: Auto becomes Gpu or Software by whether there is a graphics card.
DrawingPath resolvedPath(DrawingPath asked, bool gpuThere);

// Asks SDL for the path before it starts: for Software, the software renderer and a window
// surface that goes through no OpenGL texture, so no OpenGL library is ever loaded.
void requestPath(DrawingPath path);
