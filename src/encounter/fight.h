// SPDX-License-Identifier: MIT
// The turn-based fight against one enemy.
#pragma once

#include "encounter/enemies.h"

// The fight on the screen that runEncounter cleared: the opening, then turns until the enemy
// is killed, the hero runs away or dies (gameState().dead), or a kill completes the mission,
// which shows "end.bmp" and ends the run.
void runFight(const Enemy& enemy);
