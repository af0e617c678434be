// SPDX-License-Identifier: MIT
// A failure of the emulated PC that the game does not handle, carrying the game's message.
#pragma once

#include <string>
#include <utility>

// Thrown by the PC and the console; the program entry turns it into the fatal stop.
struct PcError {
  std::string message;
  std::string file;  // the path of the file the failure concerns, or empty
};

[[noreturn]] inline void raisePcError(std::string message) {
  throw PcError{std::move(message), {}};
}

// The end of the run: unwinds to the program entry, which restores the host and exits.
struct RunEnd {
  int status = 0;
  std::string report;  // a line for standard error once the display is restored, or empty
  std::string file;    // the path of the file whose failure stopped the run, or empty
};

[[noreturn]] inline void endRun(int status, std::string report = {}) {
  throw RunEnd{status, std::move(report), {}};
}
