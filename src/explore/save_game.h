// SPDX-License-Identifier: MIT
// The save file "save.bzs".
#pragma once

#include <cstdint>
#include <string>

#include "record/game_state.h"

// The file's name, in the folder where the game writes.
inline constexpr const char* kSaveFileName = "save.bzs";
// The first ten fields of the record, in the file's order: six counts in the integer text form,
// then the four positions in the single text form, each on a line of its own.
inline constexpr std::int16_t GameState::*kSavedCounts[] = {
    &GameState::health,  &GameState::experience, &GameState::pistolAmmo,
    &GameState::uziAmmo, &GameState::hasShotgun, &GameState::shotgunShells};
inline constexpr float GameState::*kSavedPositions[] = {&GameState::posX, &GameState::posY,
                                                        &GameState::prevX, &GameState::prevY};

// The bytes of the save of this record: its first ten fields, one number text form and CR LF
// per line.
std::string saveBytes(const GameState& state);

// Writes saveBytes(gameState()) to "save.bzs", replacing the file whole: the old save stays
// until the new one is complete on disk. Shows nothing and changes nothing in gameState(). A
// failure raises the game's message for its cause ("Permission denied", "Disk full", ...) and
// leaves the old save and no other file.
void saveGame();
