// SPDX-License-Identifier: MIT
// The walk loop: the hero's steps, the walls, the encounter roll, saving and quitting.
#pragma once

#include "explore/new_game.h"

// Back to the program-start values of the walk loop's own variables (moved is 0).
void resetWalkLoop();
// Runs walk passes until Escape (quit) or the hero's death (died).
GameEnd runWalkLoop();
