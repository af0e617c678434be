// SPDX-License-Identifier: MIT
// The program entry of the web page: the game on the web host, in the folder of its files.
#include <unistd.h>

#include <cstdio>

#include "platform/host/web/web_host.h"
#include "shell/shell.h"

int main() {
  // The site's game files are packed at /game, and the game opens them by bare name.
  if (chdir("/game") != 0) return 1;
  const auto host = openWebHost();
  const RunEnd end = runProgram(*host);
  // What the terminal would have been told after the end goes to the browser's console.
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  announceRunEnd(end.report);
  return end.status;
}
