// SPDX-License-Identifier: MIT
// The turn-based fight against one enemy.
#pragma once

#include "encounter/enemies.h"

// Set when a run-away attempt failed, so that the next turn opens with the failed-escape
// message; cleared on entry to runEncounter and in every turn after the action.
extern bool runAwayFailed;

// The fight on the screen that runEncounter cleared: the opening, then turns until the enemy
// is killed, the hero runs away or dies (gameState.dead), or a kill completes the mission,
// which shows "end.bmp" and ends the run.
void runFight(const Enemy& enemy);
