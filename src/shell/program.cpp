// SPDX-License-Identifier: MIT
// The program from power-on to the end of the run.
#include <string>

#include "console/console.h"
#include "console/random.h"
#include "explore/game_state.h"
#include "explore/walk_loop.h"
#include "platform/machine.h"
#include "shell/shell.h"

RunEnd runProgram(Host& host) {
  pc().start(host);
  gameState = GameState{};
  resetRandom();
  resetWalkLoop();
  RunEnd end;
  std::string failedFile;
  try {
    try {
      runStartUp();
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
  pc().shutDown();
  return end;
}
