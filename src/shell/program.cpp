// The program from power-on to the end of the run.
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
  try {
    try {
      runStartUp();
      runMainMenu();
    } catch (const PcError& error) {
      // Open files are closed by now; the stop is written on the screen as it stands.
      fatalStop(error.message);
    }
  } catch (const RunEnd& e) {
    end = e;
  }
  pc().shutDown();
  return end;
}
