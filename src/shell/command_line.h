// SPDX-License-Identifier: MIT
// The command line of bztrd: the one place where an option is known, read and checked.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/pc_keys.h"
#include "platform/session/run_session.h"
#include "platform/shared/host_options.h"

// Everything the command line can ask of a run.
struct ProgramOptions {
  bool window = false;         // play in a window instead of this terminal
  bool hostChosen = false;     // --terminal or --window was given
  std::string dataDir;         // the folder given with --data; empty for the usual search
  bool continueGame = false;   // the walk begins from the save instead of the main menu
  std::string continueFrom;    // --from: the link or file continued; empty: the player's save
  bool printSaveLink = false;  // --save-link: print the link to the player's save, play nothing
  std::string pageAddress;     // the page the link leads to (--page-address)
  // --keys: what the cursor keys give the walk; the machine's, not the host's
  CursorKeys cursorKeys = CursorKeys::walk;
  HostOptions host;        // --pictures, --scale, --renderer: for the host's opening
  SessionOptions session;  // recording, playback and the screen lists
};

// What a command line asks for: a run with the options, the help or the version, or nothing
// at all because it cannot be followed.
struct CommandLine {
  ProgramOptions options;
  bool help = false;
  bool version = false;
  bool windowingGiven = false;  // --scale or --renderer was given
  bool pageAddressGiven = false;
  std::string refusal;  // why the command line cannot be followed; empty when it can
};

// Reads the arguments after the program's name. An option's value follows it as the next
// argument or after '=' ("--data DIR", "--data=DIR"). The options come out settled: a check or a
// list of screens from a replay with no host chosen runs headless, at full speed, and ends where
// the recording does.
CommandLine readCommandLine(const std::vector<std::string>& args);

// The help text of --help, the folder search excepted.
const char* usageText();

// True when the run needs no display: the headless host plays it.
bool runsHeadless(const ProgramOptions& options);
