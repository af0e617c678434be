// SPDX-License-Identifier: MIT
// The five finds of an encounter.
#pragma once

#include <cstdint>

// Writes the find that the encounter kind gives (0 or 7 pistol clips, 8 uzi clips, 9 shotgun
// shells, 10 the standard shotgun, 11 or 12 a health pack) at the cursor and adds it to
// gameState(). clips and shells are the encounter's draws.
void giveFind(std::int16_t kind, std::int16_t clips, std::int16_t shells);
