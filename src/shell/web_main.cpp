// SPDX-License-Identifier: MIT
// The program entry of the web page: the game on the web host, in the folder of its files. With
// --continue (the page's "Continue" and "Load save…"), the walk begins from the save there, as
// the program's own --continue does; a save that cannot be continued is refused before anything
// is drawn, with its sentence in the page. --keys=pc (the page's ?keys=pc) gives the cursor
// keys the PC's own codes, as the program's own option does.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/host/web/web_host.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The site's game files are packed at /game, and the game opens them by bare name.
  if (chdir("/game") != 0) return 1;
  const auto host = openWebHost(HostOptions{});
  RunSetup setup;
  bool continues = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    continues = continues || arg == "--continue";
    if (arg == "--keys=pc") setup.cursorKeys = CursorKeys::pc;
  }
  if (continues) {
    GameState saved;
    std::string bytes;
    const std::string refusal = checkSaveToContinue(*host, setup.folders, saved, bytes);
    if (!refusal.empty()) {
      std::fprintf(stderr, "bztrd: %s\n", refusal.c_str());
      announceRunEnd(refusal);
      return 2;
    }
    announceContinued();
    setup.continued = saved;
  }
  const RunEnd end = runProgram(*host, std::move(setup));
  // What the terminal would have been told after the end goes to the browser's console.
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  announceRunEnd(end.report);
  return end.status;
}
