// Runs the whole program in-process on the scripted host.
#pragma once

#include <functional>

#include "platform/host/scripted/scripted_host.h"
#include "platform/pc_error.h"
#include "platform/session.h"

struct GameRun {
  RunEnd end;
  // Set when the program asked for a key after the script ran out.
  bool scriptRanOut = false;
};

// Runs the program from power-on with the host's script; the host records the screens.
GameRun runGame(ScriptedHost& host);

// Keys that pass the start-up sequence: one for each splash picture.
ScriptedHost& passStartUp(ScriptedHost& host);

// Starts the machine on the host without running the program, for tests of one layer.
void startMachine(ScriptedHost& host);

// Runs the program from power-on on the host with a recording session attached, as
// `bztrd --record` or `--replay` does, and gives the end as the program reports it.
RunEnd runWithSession(Host& host, const SessionOptions& options);

// Starts the machine on a real host in mode 12h with an "a" on row 9 and the cursor shown after
// it, as while a line is edited, and polls once so that the host shows it.
void startEditingOn(Host& host);

// Lets more than a frame's time pass, makes the change and polls once, as the game's loops do:
// the poll shows the change at once.
void pollAfterAFrame(const std::function<void()>& change);
