// SPDX-License-Identifier: MIT
// The run: everything the program keeps from power-on to its end, owned by one object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/random.h"
#include "platform/files/files.h"
#include "platform/pc/machine.h"
#include "record/game_state.h"
#include "record/map_rows.h"

class KeySession;

// The walk loop's own variables. They exist once for the run: a new game does not reset them,
// so a game that follows a death starts with moved as the lost fight left it.
struct WalkMemory {
  bool moved = false;  // the pass before handled a step key, even one that a wall stopped
  std::int16_t encounterRoll = 0;
  std::string lastKey;
};

// What a fight keeps from one turn to the next.
struct FightMemory {
  // Set when a run-away attempt failed, so that the next turn opens with the failed-escape
  // message; cleared on entry to an encounter and in every turn after the action.
  bool runAwayFailed = false;
};

// How a run is started: the folders of its files, the recording it goes through, the saved
// game it continues and what the cursor keys give.
struct RunSetup {
  FileFolders folders{};
  KeySession* session = nullptr;  // a recording made or played back; null for a plain run
  // The save whose first ten fields the walk begins from after the start-up pictures, instead
  // of the main menu; none for a run from power-on.
  std::optional<GameState> continued{};
  CursorKeys cursorKeys = CursorKeys::walk;  // what the cursor keys give the walk
};

// One run of the program. The game reaches its parts as pc(), gameState(), mapRows() and run().
class Run {
 public:
  Machine machine;  // the emulated PC: display, keyboard, clock and files
  Dice dice;        // the generator of every chance decision
  GameState gameState;
  MapRows mapRows;
  WalkMemory walk;
  FightMemory fight;

  // Starts a run on this host, after the run before is gone: the PC just switched on, the
  // generator before seeding, every field of the record zero, an empty map, the walk and the
  // fights as at program start. The run lives until the next one starts, so what it left (its
  // display, its files) can still be looked at when it has ended.
  static Run& start(Host& host, RunSetup setup = {});

  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

 private:
  Run(Host& host, RunSetup setup);

  static inline Run* current_ = nullptr;
  friend Run& run();
};

// The run going on (or the last one, once it has ended).
inline Run& run() { return *Run::current_; }
// The one record of the player in the run.
inline GameState& gameState() { return run().gameState; }
// The map of the run.
inline MapRows& mapRows() { return run().mapRows; }
