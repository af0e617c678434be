// SPDX-License-Identifier: MIT
// The program entry of the web page: the game on the web host, in the folder of its files.
// The page starts it with the argument --continue to walk on from the save, as bztrd does.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/host/web/web_host.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The site's game files are packed at /game, and the game opens them by bare name.
  if (chdir("/game") != 0) return 1;
  const auto host = openWebHost();
  std::optional<GameState> continued;
  if (argc > 1 && std::string(argv[1]) == "--continue") {
    // Refused as the terminal refuses it, with the same line, before anything is drawn.
    GameState saved;
    std::string bytes;
    if (const std::string refusal = checkSaveToContinue(*host, {}, saved, bytes);
        !refusal.empty()) {
      const std::string line = "bztrd: " + refusal;
      std::fprintf(stderr, "%s\n", line.c_str());
      announceRunEnd(line);
      return 2;
    }
    continued = saved;
  }
  const RunEnd end = runProgram(*host, {.continued = continued});
  // What the terminal would have been told after the end goes to the browser's console.
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  announceRunEnd(end.report);
  return end.status;
}
