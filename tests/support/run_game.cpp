// SPDX-License-Identifier: MIT
// Whole-program runs on the scripted host.
#include "support/run_game.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/shell.h"

GameRun runGame(ScriptedHost& host, RunSetup setup) {
  GameRun run;
  try {
    run.end = runProgram(host, std::move(setup));
  } catch (const ScriptExhausted&) {
    // The end keeps its default value here, since runProgram() never returned one.
    run.scriptRanOut = true;
  }
  return run;
}

ScriptedHost& passStartUp(ScriptedHost& host) { return host.type("  "); }

RunEnd runWithSession(Host& host, const SessionOptions& options) {
  Session session;
  std::string error;
  // A session that won't open fails the test and returns before the game starts; callers see
  // status 2 with the error as report.
  if (!session.open(options, error)) {
    ADD_FAILURE() << error;
    return RunEnd{2, error, {}};
  }
  return session.finish(runProgram(host, {.session = &session}));
}
