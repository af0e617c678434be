// The program entry: picks the host from the command line and runs the game on it.
// The only file of the game that knows the hosts: it wires one to the emulated PC.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/host/terminal/terminal_host.h"
#include "shell/shell.h"
#ifdef BZTRD_HAVE_WINDOW
#include "platform/host/window/window_host.h"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: bztrd [--terminal | --window]\n"
    "Brax Zapov Tardivent, an adventure game. Run it in the folder that holds its game files.\n"
    "\n"
    "  --terminal  play in this terminal (the default)\n"
    "  --window    play in a window, pixel for pixel as a VGA screen shows it;\n"
    "              Alt+Enter toggles full screen, F12 saves a screenshot\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n";

#ifdef BZTRD_WINDOW_PROGRAM
// Hands the run over to the window program that the build put beside this one. Returns only
// when it cannot be started, with the reason.
std::string runWindowProgram(char** argv) {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string("cannot find the window program: ") + std::strerror(errno);
  std::string path(self, static_cast<std::size_t>(n));
  path = path.substr(0, path.rfind('/') + 1) + BZTRD_WINDOW_PROGRAM;
  execv(path.c_str(), argv);
  return "cannot start the window program " + path + ": " + std::strerror(errno);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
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
    } else {
      // The game itself takes no arguments; only the host options above.
      const char* what = arg.starts_with("-") ? "unknown option" : "unexpected argument";
      std::fprintf(stderr, "bztrd: %s '%s'\nTry 'bztrd --help' for more information.\n", what, argv[i]);
      return 2;
    }
  }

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
  return end.status;
}
