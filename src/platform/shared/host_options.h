// SPDX-License-Identifier: MIT
// What the command line asks of the host a run plays on. Every host's open function is handed
// all of it and reads the fields it needs, so a new host option is a field here.
#pragma once

#include <optional>
#include <string_view>

#include "platform/shared/frame_layout.h"

// How the terminal shows the screens that hold a picture: as one image in the kitty graphics
// protocol or in sixels, or in half blocks as every other screen. Screens of text are
// characters in every form.
enum class PictureForm { automatic, kitty, sixel, blocks };

// How the window draws.
enum class DrawingPath {
  Auto,      // the graphics card when there is one, otherwise the window's own pixels
  Gpu,       // always through an accelerated renderer (a software OpenGL too, if that is all)
  Software,  // always the window's own pixels, with no OpenGL at all
};

struct HostOptions {
  PictureForm pictures = PictureForm::automatic;  // --pictures, for the terminal
  Scaling scaling = Scaling::Fill;                // --scale, for the window
  DrawingPath drawingPath = DrawingPath::Auto;    // --renderer, for the window
};

// The form named by --pictures' value (auto, kitty, sixel, blocks); nothing for any other text.
std::optional<PictureForm> pictureFormNamed(std::string_view name);
// The scaling named by --scale's value (whole, fill); nothing for any other text.
std::optional<Scaling> scalingNamed(std::string_view name);
// The path named by --renderer's value (auto, gpu, software); nothing for any other text.
std::optional<DrawingPath> drawingPathNamed(std::string_view name);
