// SPDX-License-Identifier: MIT
// The program from power-on to the end of the run.
#include <string>

#include "console/console.h"
#include "explore/continue_game.h"
#include "explore/new_game.h"
#include "record/run.h"
#include "shell/shell.h"

std::string checkSaveToContinue(Host& host, const FileFolders& folders, GameState& saved,
                                std::string& bytes, std::string_view from) {
  Run::start(host, {folders});
  return from.empty() ? readSaveToContinue(bytes, saved) : readSaveFrom(from, bytes, saved);
}

std::string checkKeptSave(Host& host, const FileFolders& folders, std::string_view bytes,
                          GameState& saved) {
  Run::start(host, {folders});
  return saveRefusal(bytes, saved);
}

RunEnd runProgram(Host& host, RunSetup setup) {
  const std::optional<GameState> continued = setup.continued;
  Run& run = Run::start(host, std::move(setup));
  RunEnd end;
  std::string failedFile;
  try {
    try {
      runStartUp();
      // A continued game is the single-player game of the new game menu, begun from the save.
      if (continued && runSavedGame(*continued) == GameEnd::quit) showFarewell();
      runMainMenu();
    } catch (const PcError& error) {
      // Open files are closed by now; the stop is written on the screen as it stands.
      failedFile = error.file;
      fatalStop(error.message);
    }
  } catch (const RunEnd& e) {
    end = e;
    end.file = failedFile;
  }
  run.machine.shutDown();
  return end;
}
