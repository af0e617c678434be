// SPDX-License-Identifier: MIT
// Runs the whole program in-process on the scripted host.
#pragma once

#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/pc_error.h"
#include "platform/session/session.h"
#include "record/run.h"

struct GameRun {
  RunEnd end;
  // Set when the program asked for a key after the script ran out.
  bool scriptRanOut = false;
};

// Runs the program from power-on with the host's script; the host records the screens.
GameRun runGame(ScriptedHost& host, RunSetup setup = {});

// Keys that pass the start-up sequence: one for each splash picture.
ScriptedHost& passStartUp(ScriptedHost& host);

// Runs the program from power-on on the host with a recording session attached, as
// `bztrd --record` or `--replay` does, and gives the end as the program reports it.
RunEnd runWithSession(Host& host, const SessionOptions& options);
