// Whole-program runs on the scripted host.
#include "support/run_game.h"

#include <chrono>
#include <thread>

#include "console/random.h"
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

void startMachine(ScriptedHost& host) {
  pc().start(host);
  resetRandom();
}

void startEditingOn(Host& host) {
  pc().start(host);
  Display& d = pc().display;
  d.setMode(DisplayMode::Vga12);
  d.putChar(9, 1, 'a', 7);
  d.showCursor(true);
  d.setCursor(9, 2);
  pc().pollKey();
}

void pollAfterAFrame(const std::function<void()>& change) {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  change();
  pc().pollKey();
}
