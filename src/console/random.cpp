// SPDX-License-Identifier: MIT
// The 24-bit generator of the game's chance decisions, its seeding and rounding.
#include "console/random.h"

#include <bit>
#include <cmath>

#include "platform/pc/machine.h"

namespace {
Dice* current = nullptr;

// The game's runtime draws with a 24-bit linear congruential generator: each draw is
// state = (state * 0FD43FDh + 0C39EC3h) mod 2^24. These are that runtime's own multiplier and
// increment, so the same seed gives the same chances as the game always had; the multiplier is
// 1 mod 4 and the increment odd, so every one of the 2^24 states comes round once per period.
constexpr std::uint32_t kMultiplier = 16598013;  // 0FD43FDh
constexpr std::uint32_t kIncrement = 12820163;   // 0C39EC3h
constexpr std::uint32_t kStateMask = 0xFFFFFF;   // the 24 bits of the state
// A draw is the new state over 2^24: a number in [0, 1).
constexpr float kStates = 16777216.0f;
}  // namespace

Dice& dice() { return *current; }
void useDice(Dice* d) { current = d; }

std::uint32_t randomState() { return current->state; }
void setRandomState(std::uint32_t s) { current->state = s & kStateMask; }

std::int16_t roundToInt(double x) {
  // nearbyint rounds in the default mode: to nearest, ties to even.
  return static_cast<std::int16_t>(std::nearbyint(x));
}

float randomUnit() {
  std::uint32_t& state = current->state;
  state = (state * kMultiplier + kIncrement) & kStateMask;
  return static_cast<float>(state) / kStates;
}

void seedRandomFrom(TimeOfDay t) {
  const long hundredths = ((t.hours * 60L + t.minutes) * 60L + t.seconds) * 100L + t.hundredths;
  const auto seconds = static_cast<float>(static_cast<double>(hundredths) / 100.0);
  // The runtime seeds from the seconds since midnight, a single widened to a double: the two
  // highest 16-bit words of that double (sign, exponent and the top of the fraction) XORed.
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seconds));
  const auto word = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  // The seed word replaces bits 8 to 23; bits 0 to 7 stay.
  current->state = (current->state & 0xFF) | (word << 8);
}

void seedRandomFromClock() { seedRandomFrom(pc().localTime()); }

std::int16_t roll(int scale, int offset) {
  return roundToInt(static_cast<double>(randomUnit()) * scale + offset);
}
