// SPDX-License-Identifier: MIT
// The walk loop: the hero's steps, the walls, the encounter roll, saving and quitting.
#pragma once

#include "explore/new_game.h"

// True when the cell lies in the hero's area: the map rows and the screen's width. A step out of
// it is undone like a step into a wall, so the hero can neither walk off the screen nor scroll
// the map away.
bool insideMapArea(int row, int col);
// Runs walk passes until Escape (quit) or the hero's death (died).
GameEnd runWalkLoop();
