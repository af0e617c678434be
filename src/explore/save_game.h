// SPDX-License-Identifier: MIT
// The save file "save.bzs".
#pragma once

#include <string>

#include "record/game_state.h"

// The bytes of the save of this record: its first ten fields, one number text form and CR LF
// per line.
std::string saveBytes(const GameState& state);

// Writes saveBytes(gameState()) to "save.bzs", replacing the file whole: the old save stays
// until the new one is complete on disk. Shows nothing and changes nothing in gameState(). A
// failure raises the game's message for its cause ("Permission denied", "Disk full", ...) and
// leaves the old save and no other file.
void saveGame();
