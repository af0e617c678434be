// SPDX-License-Identifier: MIT
// The program from power-on to the end of the run.
#include <string>

#include "console/console.h"
#include "record/run.h"
#include "shell/shell.h"

RunEnd runProgram(Host& host, RunSetup setup) {
  Run& run = Run::start(host, std::move(setup));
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
  run.machine.shutDown();
  return end;
}
