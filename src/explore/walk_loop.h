// SPDX-License-Identifier: MIT
// The walk loop: the hero's steps, the walls, the encounter roll, saving and quitting.
#pragma once

#include "explore/new_game.h"

// Runs walk passes until Escape (quit) or the hero's death (died).
GameEnd runWalkLoop();
