// SPDX-License-Identifier: MIT
// The 24-bit generator of the game's chance decisions, its seeding and rounding.
#include "console/random.h"

#include <bit>
#include <cmath>

#include "platform/machine.h"

namespace {
constexpr std::uint32_t kStartState = 327680;  // 050000h before seeding
std::uint32_t state = kStartState;
}  // namespace

std::uint32_t randomState() { return state; }
void setRandomState(std::uint32_t s) { state = s & 0xFFFFFF; }

std::int16_t roundToInt(double x) {
  // nearbyint rounds in the default mode: to nearest, ties to even.
  return static_cast<std::int16_t>(std::nearbyint(x));
}

float randomUnit() {
  state = (state * 16598013u + 12820163u) & 0xFFFFFF;
  return static_cast<float>(state) / 16777216.0f;
}

void seedRandomFrom(TimeOfDay t) {
  const long hundredths = ((t.hours * 60L + t.minutes) * 60L + t.seconds) * 100L + t.hundredths;
  const auto seconds = static_cast<float>(static_cast<double>(hundredths) / 100.0);
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seconds));
  const auto word = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  // The seed word replaces bits 8 to 23; bits 0 to 7 stay.
  state = (state & 0xFF) | (word << 8);
}

void seedRandomFromClock() { seedRandomFrom(pc().localTime()); }

std::int16_t roll(int scale, int offset) {
  return roundToInt(static_cast<double>(randomUnit()) * scale + offset);
}

void resetRandom() { state = kStartState; }
