// SPDX-License-Identifier: MIT
// The program entry: picks the host from the command line and runs the game on it.
// The only file of the game that knows the hosts: it wires one to the emulated PC.
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/launch/game_folders.h"
#include "platform/host/launch/program_place.h"
#include "platform/host/terminal/terminal_host.h"
#include "platform/machine.h"
#include "platform/session.h"
#include "shell/shell.h"
#ifdef BZTRD_HAVE_WINDOW
#include "platform/host/window/window_host.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: bztrd [--terminal | --window] [--data DIR] [--record FILE]\n"
    "       bztrd [--terminal | --window] [--data DIR] --replay FILE [--speed N] [--exit] "
    "[--record FILE]\n"
    "       bztrd [--data DIR] --replay FILE (--check SCREENS | --write-screens SCREENS)\n"
    "Brax Zapov Tardivent, an adventure game.\n"
    "\n"
    "  --terminal  play in this terminal (the default)\n"
    "  --window    play in a window, pixel for pixel as a VGA screen shows it;\n"
    "              Alt+Enter toggles full screen, F12 saves a screenshot\n"
    "  --data DIR  take the game files from the folder DIR\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Recording and replaying a run:\n"
    "  --record FILE   play as usual and write every key, and the clock reading the game's\n"
    "                  chances come from, to FILE as the game goes\n"
    "  --replay FILE   play FILE back exactly; keys pressed meanwhile are ignored, and when it\n"
    "                  ends the player takes over\n"
    "  --speed N       play back N times faster (default 1); 0: as fast as the machine can\n"
    "  --exit          end the run where the recording ends\n"
    "  --check SCREENS compare the screen at each key of the replay, and the last one, with the\n"
    "                  list SCREENS; print the first difference and exit 1 when one differs.\n"
    "                  Without --terminal or --window it needs no display and runs at full speed\n"
    "  --write-screens SCREENS\n"
    "                  write the screens of the replay (or of a --record run) as such a list\n"
    "\n";

// Stops on a command line the program cannot follow, with the reason and exit status 2.
int refuse(const std::string& reason) {
  std::fprintf(stderr, "bztrd: %s\nTry 'bztrd --help' for more information.\n", reason.c_str());
  return 2;
}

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

// Reads the options of a recording or replay at argv[i] (and its value); false when arg is none.
// A missing or bad value leaves a reason in error.
bool sessionOption(int argc, char** argv, int& i, SessionOptions& session, std::string& error) {
  const std::string arg = argv[i];
  if (arg == "--exit") {
    session.exitAtEnd = true;
    return true;
  }
  std::string* file = arg == "--record"          ? &session.record
                      : arg == "--replay"        ? &session.replay
                      : arg == "--check"         ? &session.check
                      : arg == "--write-screens" ? &session.writeScreens
                                                 : nullptr;
  if (!file && arg != "--speed") return false;
  if (i + 1 >= argc) {
    error = "option '" + arg + "' needs a value";
    return true;
  }
  const std::string value = argv[++i];
  if (file) {
    *file = value;
    return true;
  }
  char* end = nullptr;
  session.speed = std::strtod(value.c_str(), &end);
  if (value.empty() || *end != '\0' || !(session.speed >= 0) || session.speed > 1e6)
    error =
        "--speed takes a number of times faster, 0 or more (0: as fast as the machine can), not '" +
        value + "'";
  return true;
}

// What is wrong with this combination of recording options; empty when nothing is.
std::string sessionMisuse(const SessionOptions& s) {
  if (s.replay.empty() && (s.speed != 1 || s.exitAtEnd || !s.check.empty()))
    return "--speed, --exit and --check go with --replay";
  if (!s.check.empty() && !s.writeScreens.empty())
    return "choose one of --check and --write-screens";
  if (s.replay.empty() && s.record.empty() && !s.writeScreens.empty())
    return "--write-screens goes with --replay or --record";
  for (const std::string* written : {&s.record, &s.writeScreens})
    if (!written->empty() && (*written == s.replay || *written == s.check))
      return "the files to write must be other files than the ones read";
  if (!s.record.empty() && s.record == s.writeScreens)
    return "the recording and the screen list must be two files";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  bool hostChosen = false;
  SessionOptions session;
  session.program = "bztrd " BZTRD_VERSION;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string optionError;
    if (sessionOption(argc, argv, i, session, optionError)) {
      if (!optionError.empty()) return refuse(optionError);
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(folderSearchHelp(thisRunsPlaces({}, BZTRD_DATA_FROM_PROGRAM)).c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("bztrd " BZTRD_VERSION);
      return 0;
    }
    if (arg == "--window") {
      window = true;
      hostChosen = true;
    } else if (arg == "--terminal") {
      window = false;
      hostChosen = true;
    } else if (arg == "--data" || arg.starts_with("--data=")) {
      if (arg == "--data" && i + 1 == argc) return refuse("--data needs a folder");
      dataDir = arg == "--data" ? argv[++i] : arg.substr(7);
      if (dataDir.empty()) return refuse("--data needs a folder");
    } else {
      // The game itself takes no arguments; only the host options above.
      const char* what = arg.starts_with("-") ? "unknown option" : "unexpected argument";
      return refuse(std::string(what) + " '" + arg + "'");
    }
  }
  // The folders are chosen before anything starts, so a wrong one is refused at once.
  const FolderChoice folders = chooseFileFolders(thisRunsPlaces(dataDir, BZTRD_DATA_FROM_PROGRAM));
  if (!folders.error.empty()) return refuse(folders.error);
  setFileFolders(folders.folders);

  if (const std::string misuse = sessionMisuse(session); !misuse.empty()) return refuse(misuse);
  // A check or a list of screens from a replay needs no display: the headless host, at full speed.
  const bool headless = !hostChosen && !session.replay.empty() &&
                        (!session.check.empty() || !session.writeScreens.empty());
  if (headless) session.speed = 0;
  if (!session.check.empty() || headless) session.exitAtEnd = true;

  std::string error;
  Session recording;
  const bool withSession = !session.record.empty() || !session.replay.empty();
  if (withSession && !recording.open(session, error)) {
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Host> host;
  if (headless) {
    host = std::make_unique<HeadlessHost>();
  } else if (window) {
#if defined(BZTRD_HAVE_WINDOW)
    host = openWindowHost(error);
#elif defined(BZTRD_WINDOW_PROGRAM)
    error = runWindowProgram(argv);
#else
    error =
        "this build has no window support (it was built without SDL2); play in the terminal "
        "instead";
#endif
  } else {
    host = openTerminalHost(error);
  }
  if (!host) {
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
    return 1;
  }
  if (withSession) pc().attach(&recording);
  RunEnd end = runProgram(*host);
  host.reset();  // the terminal or window is given back before anything is written to it
  if (withSession) end = recording.finish(end);
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  if (!end.file.empty()) std::fprintf(stderr, "%s\n", fileFailureLine(end.file).c_str());
  return end.status;
}
