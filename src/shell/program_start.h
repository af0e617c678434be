// SPDX-License-Identifier: MIT
// The start of every program, in one order: the save to continue checked, the session's files
// read and checked, the kept save checked, the host made, then the run; a refusal at any step
// leaves every file as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/pc/host.h"
#include "platform/pc/pc_error.h"
#include "platform/session/run_session.h"
#include "shell/command_line.h"

// What a program starts from: what differs between programs is here, and nowhere else.
struct ProgramStart {
  ProgramOptions options;  // as read from the command line (see readCommandLine)
  FileFolders folders;     // where the game files lie and where the game writes
  // A host that shows nothing, on which the saves are checked before any host shows anything.
  Host* quiet = nullptr;
  // Makes the host the run plays on, once every check has passed; null, with the reason in
  // error, when there is none to play on.
  std::function<std::unique_ptr<Host>(std::string& error)> makeHost;
  // Opens the session the options ask for; null for a program that keeps none (the page).
  SessionOpener openSession = nullptr;
};

// How a program's run ended: the status, the report for standard error ("bztrd: ..."), the file
// whose failure stopped it; and for a run refused before it began, the reason alone, as a page
// shows it in its own words.
struct ProgramEnd {
  RunEnd end;
  std::string refusal;
};

// Runs the program from these: refuses a save that cannot be continued, a session that cannot
// be opened (or that the program cannot keep), a recording whose kept save cannot be continued
// and a host that cannot be made, each before the player's files are touched (status 2, and 1
// for the host); otherwise plays the run on the host, gives the host back and ends the session.
// A write past a file-size limit fails as on a full disk from here on (see ignoreFileSizeSignal).
ProgramEnd startProgram(ProgramStart start);
