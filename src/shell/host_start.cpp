// SPDX-License-Identifier: MIT
// The host of a run. Compiled into each program with the hosts that program has: bztrd the
// terminal (and the window program to hand over to), bztrd-window the terminal and the window.
#include "shell/host_start.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/host/headless/headless_host.h"
#include "platform/host/launch/program_place.h"
#include "platform/host/terminal/terminal_host.h"
#ifdef BZTRD_HAVE_WINDOW
#include "platform/host/window/window_host.h"
#endif

namespace {

#ifdef BZTRD_WINDOW_PROGRAM
// Hands the run over to the window program, which lies beside this one in a build tree and in
// the installed program folder otherwise. Returns only when it cannot be started, with the reason
// (a distribution ships the window program in a package of its own, which the reason names).
std::string runWindowProgram(char** argv) {
  const std::string path = firstBesideProgram({BZTRD_WINDOW_PROGRAM, BZTRD_WINDOW_FROM_PROGRAM});
  if (path.empty())
    return "the window is played by " BZTRD_WINDOW_PROGRAM
           ", which is not installed; install the package " BZTRD_WINDOW_PACKAGE;
  execv(path.c_str(), argv);
  return "cannot start the window program " + path + ": " + std::strerror(errno);
}
#endif

std::unique_ptr<Host> startWindow([[maybe_unused]] const ProgramOptions& options,
                                  [[maybe_unused]] char** argv, std::string& error) {
#if defined(BZTRD_HAVE_WINDOW)
  return openWindowHost(options.host, error);
#elif defined(BZTRD_WINDOW_PROGRAM)
  error = runWindowProgram(argv);
  return nullptr;
#else
  error =
      "this build has no window support (it was built without SDL2); play in the terminal "
      "instead";
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<Host> startHost(const ProgramOptions& options, char** argv, std::string& error) {
  // A check or a list of screens from a replay needs no display.
  if (runsHeadless(options)) return openHeadlessHost(options.host);
  if (options.window) return startWindow(options, argv, error);
  return openTerminalHost(options.host, error);
}
