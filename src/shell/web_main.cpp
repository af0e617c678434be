// SPDX-License-Identifier: MIT
// The program entry of the web page: the game on the web host, in the folder of its files. With
// --continue (the page's "Continue" and "Load save…"), the walk begins from the save there, as
// the program's own --continue does; a save that cannot be continued is refused before anything
// is drawn, with its sentence in the page. With --look-at LINK (a page opened with a link to a
// save), the link's save is checked as one to continue and the page is told what it holds, or
// why not; the game then starts as usual, and the page offers to continue it. --keys=pc (the
// page's ?keys=pc) gives the cursor keys the PC's own codes, as the program's own option does.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "console/random.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/web/web_host.h"
#include "shell/program_start.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  // The site's game files are packed at /game, and the game opens them by bare name.
  if (chdir("/game") != 0) return 1;
  ProgramOptions options;
  const char* lookAt = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--continue") options.continueGame = true;
    if (arg == "--keys=pc") options.cursorKeys = CursorKeys::pc;
    if (arg == "--look-at" && i + 1 < argc) lookAt = argv[++i];
  }
  const bool continued = options.continueGame;
  HeadlessHost quiet;
  // A page opened with a link to a save: what it holds is checked as a save to continue, and
  // the page is told it or why not; the game then starts as usual.
  if (lookAt) {
    GameState saved;
    std::string bytes;
    const std::string refusal = checkSaveToContinue(quiet, {}, saved, bytes, lookAt);
    if (refusal.empty())
      announceLinkedSave(saved.health, saved.experience, roundToInt(saved.posY),
                         roundToInt(saved.posX));
    else
      announceLinkRefused(refusal);
  }
  // The page keeps no recordings: it opens no session.
  const ProgramEnd ended = startProgram({
      .options = std::move(options),
      .folders = {},
      .quiet = &quiet,
      .makeHost =
          [continued](std::string&) {
            // Made only once the save is known to continue.
            if (continued) announceContinued();
            return openWebHost(HostOptions{});
          },
      .openSession = nullptr,
  });
  // What the terminal would have been told goes to the browser's console, and the page shows it.
  if (!ended.end.report.empty()) std::fprintf(stderr, "%s\n", ended.end.report.c_str());
  announceRunEnd(ended.refusal.empty() ? ended.end.report : ended.refusal);
  return ended.end.status;
}
