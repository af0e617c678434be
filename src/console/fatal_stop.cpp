// SPDX-License-Identifier: MIT
// The fatal stop and the break: the message, the wait for a key, the end of the run.
#include "console/fatal_stop.h"

#include <cstdio>
#include <map>

#include "console/console.h"
#include "console/output.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"

namespace {

// The run-time error numbers of the game's messages; the code location is made from them, so
// each failure reports its own fixed place.
int errorNumber(std::string_view message) {
  static const std::map<std::string_view, int> numbers = {{"Illegal function call", 5},
                                                          {"Out of memory", 7},
                                                          {"Out of string space", 14},
                                                          {"Input past end of file", 62},
                                                          {"File not found", 53},
                                                          {"Device I/O error", 57},
                                                          {"Disk full", 61},
                                                          {"Too many files", 67},
                                                          {"Permission denied", 70},
                                                          {"Disk not ready", 71},
                                                          {"Path/File access error", 75},
                                                          {"Path not found", 76}};
  const auto it = numbers.find(message);
  return it == numbers.end() ? 255 : it->second;
}

// Steps 5 and 6 of the stop: after a short pause, keys typed ahead are dropped, one key press
// is awaited (not echoed), a line end is written and the run ends.
[[noreturn]] void waitAndEnd(int status, std::string report) {
  constexpr int kShortPauseMs = 250;
  pc().pause(kShortPauseMs);
  pc().keyboard.clear();
  pc().waitKey();
  lineEnd();
  endRun(status, std::move(report));
}

}  // namespace

std::string fatalStopLine(std::string_view message) {
  char location[16];
  std::snprintf(location, sizeof location, "%04X:%04X", 0x1B6E,
                0x0100 + errorNumber(message) * 0x1C);
  return std::string(message) + " in module BZTRD    at address " + location;
}

void fatalStop(std::string_view message) {
  pc().display.showCursor(false);
  const std::string line = fatalStopLine(message);
  lineEnd();
  writeText(line);
  lineEnd();
  lineEnd();
  writeText("Hit any key to return to system");
  // A stop is a failure: the run exits with status 1 and repeats the line on standard error.
  waitAndEnd(1, line);
}

void breakStop() {
  pc().keyboard.clear();
  writeText("*Break*");
  lineEnd();
  writeText("Hit any key to return to system");
  waitAndEnd(0, {});
}
