// SPDX-License-Identifier: MIT
// GameState: the one record of the player for the whole run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The health of a hero unhurt: a new game's, and the most a health pack or a refill gives.
constexpr std::int16_t kFullHealth = 100;

struct GameState {
  std::int16_t health = 0;  // hit points; kFullHealth is the full value
  std::int16_t experience = 0;
  std::int16_t pistolAmmo = 0;
  std::int16_t uziAmmo = 0;
  std::int16_t hasShotgun = 0;  // 1 when the standard shotgun is owned
  std::int16_t shotgunShells = 0;
  float posX = 0;   // the hero's column, screen column and index in the map row, from 1
  float posY = 0;   // the hero's row, screen row and row of MapRows, from 1
  float prevX = 0;  // the position at the start of the current walk pass
  float prevY = 0;
  std::int16_t dead = 0;     // 1 once the hero has been killed in a fight
  bool ubermanMode = false;  // on once a hidden greeting was shown; never turned off
};

// Adds to a 16-bit count of the record (a negative amount takes away). The counts have no
// limit of their own, so a very long game holds one at the 16-bit limit instead of letting it
// wrap round to the other sign.
inline void addTo(std::int16_t& count, int amount) {
  constexpr int kLow = std::numeric_limits<std::int16_t>::min();
  constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
  count = static_cast<std::int16_t>(std::clamp(count + amount, kLow, kHigh));
}
