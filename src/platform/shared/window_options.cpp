// SPDX-License-Identifier: MIT
// The names of the window's options' values.
#include "platform/shared/window_options.h"

// Turns the values of --scale and --renderer into their enums by exact, case-sensitive comparison;
// any other text, the empty one included, gives nullopt, which the option reader answers with a
// refusal.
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
