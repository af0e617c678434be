// SPDX-License-Identifier: MIT
// How the window shows the screen, as the command line asks for it (--scale, --renderer).
#pragma once

#include <optional>
#include <string_view>

#include "platform/shared/frame_layout.h"

// How the window draws.
enum class DrawingPath {
  Auto,      // the graphics card when there is one, otherwise the window's own pixels
  Gpu,       // always through an accelerated renderer (a software OpenGL too, if that is all)
  Software,  // always the window's own pixels, with no OpenGL at all
};

struct WindowOptions {
  Scaling scaling = Scaling::Fill;
  DrawingPath drawingPath = DrawingPath::Auto;
};

// The scaling named by --scale's value (whole, fill); nothing for any other text.
std::optional<Scaling> scalingNamed(std::string_view name);
// The path named by --renderer's value (auto, gpu, software); nothing for any other text.
std::optional<DrawingPath> drawingPathNamed(std::string_view name);
