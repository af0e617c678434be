// SPDX-License-Identifier: MIT
// One game: instructions, the map, the walk loop and the death screen.
#pragma once

#include "record/game_state.h"

enum class GameEnd { quit, died };

// The cell every new game begins on: column 20, row 10. The hero may stand there even on a wall
// of the map: the walk only ever sends him back to the cell he came from.
inline constexpr float kStartX = 20;
inline constexpr float kStartY = 10;

// Runs one game from its instructions to its end: quit after Escape, died after the death
// screen. The map file is read afresh. A completed mission ends the run inside the fight instead.
GameEnd runNewGame();
// Runs a game from a save, as a new game runs after its instructions: the map read afresh, the
// record of a new game with the ten saved fields of saved put in (Überman mode as the run has
// it), the map drawn and the walk run from the saved cell. Ends as runNewGame does.
GameEnd runSavedGame(const GameState& saved);
// Sets up the record for a new game: health 100, 32 pistol rounds, 36 uzi rounds, no experience,
// alive. The shotgun, its shells and Überman mode stay as they are.
void setUpGameState();
// The instructions screen: how to move, save and quit; waits for a key.
void showInstructions();
