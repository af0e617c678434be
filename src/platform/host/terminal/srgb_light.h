// SPDX-License-Identifier: MIT
// The sRGB transfer curve: screen components (0 to 255) to linear light and back.
#pragma once

#include <cstdint>

// The linear light (0 to 1) of an sRGB component, from a table.
double linearLight(std::uint8_t component);
// The sRGB component (0 to 255, rounded) of a linear light from 0 to 1.
std::uint8_t srgbComponent(double light);

// Linear light in kLightSteps steps from 0 to 1, for sums and tables.
inline constexpr int kLightSteps = 4096;
// The linear light of a component in steps (0 to kLightSteps - 1), from a table.
int lightStep(std::uint8_t component);
// The sRGB component of a linear light given in steps (clamped to 0 to kLightSteps - 1), from a
// table.
std::uint8_t srgbOfStep(int step);
