// Whole-program runs on the scripted host.
#include "support/run_game.h"

#include "platform/machine.h"
#include "shell/shell.h"

GameRun runGame(ScriptedHost& host) {
  GameRun run;
  try {
    run.end = runProgram(host);
  } catch (const ScriptExhausted&) {
    run.scriptRanOut = true;
  }
  return run;
}

ScriptedHost& passStartUp(ScriptedHost& host) { return host.type("  "); }
