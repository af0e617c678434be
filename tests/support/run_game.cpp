// Whole-program runs on the scripted host.
#include "support/run_game.h"

#include <gtest/gtest.h>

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

RunEnd runWithSession(Host& host, const SessionOptions& options) {
  Session session;
  std::string error;
  if (!session.open(options, error)) {
    ADD_FAILURE() << error;
    return RunEnd{2, error, {}};
  }
  struct Attached {
    explicit Attached(Session& s) { pc().attach(&s); }
    ~Attached() { pc().attach(nullptr); }
  } attached(session);
  return session.finish(runProgram(host));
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
