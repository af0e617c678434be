// SPDX-License-Identifier: MIT
// The names of the host options' values.
#include "platform/shared/host_options.h"

// Turns the text given to --pictures, --scale and --renderer into enum values by exact,
// case-sensitive comparison; "Auto" or an empty string matches no name and gives nullopt, which
// stays distinct from the automatic choices that "auto" selects.
std::optional<PictureForm> pictureFormNamed(std::string_view name) {
  if (name == "auto") return PictureForm::automatic;
  if (name == "kitty") return PictureForm::kitty;
  if (name == "sixel") return PictureForm::sixel;
  if (name == "blocks") return PictureForm::blocks;
  return std::nullopt;
}

std::optional<Scaling> scalingNamed(std::string_view name) {
  if (name == "whole") return Scaling::Whole;
  if (name == "fill") return Scaling::Fill;
  return std::nullopt;
}

std::optional<DrawingPath> drawingPathNamed(std::string_view name) {
  if (name == "auto") return DrawingPath::Auto;
  if (name == "gpu") return DrawingPath::Gpu;
  if (name == "software") return DrawingPath::Software;
  return std::nullopt;
}
