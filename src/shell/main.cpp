// The program entry: picks the host from the command line and runs the game on it.
// The only file of the game that knows the hosts: it wires one to the emulated PC.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/files.h"
#include "platform/host/launch/game_folders.h"
#include "platform/host/launch/program_place.h"
#include "platform/host/terminal/terminal_host.h"
#include "shell/shell.h"
#ifdef BZTRD_HAVE_WINDOW
#include "platform/host/window/window_host.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: bztrd [--terminal | --window] [--data DIR]\n"
    "Brax Zapov Tardivent, an adventure game.\n"
    "\n"
    "  --terminal  play in this terminal (the default)\n"
    "  --window    play in a window, pixel for pixel as a VGA screen shows it;\n"
    "              Alt+Enter toggles full screen, F12 saves a screenshot\n"
    "  --data DIR  take the game files from the folder DIR\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n";

// Stops on a command line the program cannot follow, with the reason and exit status 2.
int refuse(const std::string& reason) {
  std::fprintf(stderr, "bztrd: %s\nTry 'bztrd --help' for more information.\n", reason.c_str());
  return 2;
}

#ifdef BZTRD_WINDOW_PROGRAM
// Hands the run over to the window program, which lies beside this one in a build tree and in
// the installed program folder otherwise. Returns only when it cannot be started, with the reason.
std::string runWindowProgram(char** argv) {
  const std::string path = firstBesideProgram({BZTRD_WINDOW_PROGRAM, BZTRD_WINDOW_FROM_PROGRAM});
  if (path.empty()) return "cannot find the window program " BZTRD_WINDOW_PROGRAM " beside " + programDir();
  execv(path.c_str(), argv);
  return "cannot start the window program " + path + ": " + std::strerror(errno);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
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
    } else if (arg == "--terminal") {
      window = false;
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

  std::string error;
  std::unique_ptr<Host> host;
  if (window) {
#if defined(BZTRD_HAVE_WINDOW)
    host = openWindowHost(error);
#elif defined(BZTRD_WINDOW_PROGRAM)
    error = runWindowProgram(argv);
#else
    error = "this build has no window support (it was built without SDL2); play in the terminal instead";
#endif
  } else {
    host = openTerminalHost(error);
  }
  if (!host) {
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
    return 1;
  }
  const RunEnd end = runProgram(*host);
  host.reset();  // the terminal or window is given back before anything is written to it
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  if (!end.file.empty()) std::fprintf(stderr, "%s\n", fileFailureLine(end.file).c_str());
  return end.status;
}
