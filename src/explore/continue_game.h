// SPDX-License-Identifier: MIT
// Continuing a saved game: the save read back and checked before the run, the walk begun from it.
#pragma once

#include <string>
#include <string_view>

#include "record/game_state.h"

// What stands in the way of continuing from these bytes of a save; empty when nothing does.
// They must be ten lines (CR LF or LF at their ends), each exactly as saveGame writes one: the
// first six in the integer text form, the last four in the single text form; and the hero's
// cell (lines 7 and 8) must be floor on the map as "test.bzm" now gives it, inside the hero's
// area. The values are then in the first ten fields of saved. Otherwise what is wrong, with the
// line it is on ("line 3: ..."). A map that cannot be read leaves the cell untested: the game
// stops on it as soon as it reads the map, as a new game does.
std::string saveRefusal(std::string_view bytes, GameState& saved);

// Reads the save from where the game writes it ("save.bzs" in the save folder) into bytes and
// checks it by saveRefusal. Empty when the game can continue from it; otherwise the one line
// that says why, naming the file and the line: "cannot continue the saved game PATH: line 3:
// ...". Needs a run (the folders and the map are the run's).
std::string readSaveToContinue(std::string& bytes, GameState& saved);

// Reads the save to continue from a link to a save (see platform/save_link.h) or from the file
// of that name, and checks it as readSaveToContinue does, with the same bounds. Empty when the
// game can continue from it; otherwise the one line that says why: "cannot continue the saved
// game in the link: ..." or "... the saved game FILE: ...".
std::string readSaveFrom(std::string_view from, std::string& bytes, GameState& saved);
