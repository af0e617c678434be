// GameState: the one record of the player for the whole run.
#pragma once

#include <cstdint>

struct GameState {
  std::int16_t health = 0;
  std::int16_t experience = 0;
  std::int16_t pistolAmmo = 0;
  std::int16_t uziAmmo = 0;
  std::int16_t hasShotgun = 0;  // 1 when the standard shotgun is owned
  std::int16_t shotgunShells = 0;
  float posX = 0;  // the hero's column, screen column and index in the map row, from 1
  float posY = 0;  // the hero's row, screen row and row of MapRows, from 1
  float prevX = 0;  // the position at the start of the current walk pass
  float prevY = 0;
  std::int16_t dead = 0;     // 1 once the hero has been killed in a fight
  bool ubermanMode = false;  // on once a hidden greeting was shown; never turned off
};

// The one GameState; every field zero at program start.
extern GameState gameState;
