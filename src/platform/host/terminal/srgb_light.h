// SPDX-License-Identifier: MIT
// The sRGB transfer curve: screen components (0 to 255) to linear light and back.
#pragma once

#include <cstdint>

// The linear light (0 to 1) of an sRGB component, from a table.
double linearLight(std::uint8_t component);
// The sRGB component (0 to 255, rounded) of a linear light from 0 to 1.
std::uint8_t srgbComponent(double light);
