// SPDX-License-Identifier: MIT
// The program entry of bztrd and bztrd-window: reads the options, chooses the folders, starts
// the host and runs the game on it. The only part of the game that knows the hosts.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/save_link.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/launch/game_folders.h"
#include "platform/session/session.h"
#include "shell/command_line.h"
#include "shell/host_start.h"
#include "shell/program_start.h"
#include "shell/shell.h"

namespace {

// Stops on a command line the program cannot follow, with the reason and exit status 2.
int refuse(const std::string& reason) {
  std::fprintf(stderr, "bztrd: %s\nTry 'bztrd --help' for more information.\n", reason.c_str());
  return 2;
}

// --save-link: the link to the player's save on standard output; when the save cannot be
// continued, why not, and status 2.
int printSaveLink(Host& quiet, const FileFolders& folders, const std::string& address) {
  GameState saved;
  std::string bytes;
  const std::string refusal = checkSaveToContinue(quiet, folders, saved, bytes);
  if (!refusal.empty()) {
    std::fprintf(stderr, "bztrd: %s\n", refusal.c_str());
    return 2;
  }
  std::puts(saveLink(address, bytes).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.refusal.empty()) return refuse(line.refusal);
  if (line.help) {
    std::fputs(usageText(), stdout);
    std::fputs(folderSearchHelp(thisRunsPlaces({}, BZTRD_DATA_FROM_PROGRAM)).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::puts("bztrd " BZTRD_VERSION);
    return 0;
  }
  ProgramOptions options = line.options;
  options.session.program = "bztrd " BZTRD_VERSION;

  // The folders are chosen before anything starts, so a wrong one is refused at once.
  const FolderChoice folders =
      chooseFileFolders(thisRunsPlaces(options.dataDir, BZTRD_DATA_FROM_PROGRAM));
  if (!folders.error.empty()) return refuse(folders.error);

  HeadlessHost quiet;
  if (options.printSaveLink) return printSaveLink(quiet, folders.folders, options.pageAddress);
  const ProgramEnd ended = startProgram({
      .options = options,
      .folders = folders.folders,
      .quiet = &quiet,
      .makeHost = [&](std::string& error) { return startHost(options, argv, error); },
      .openSession = openSession,
  });
  const RunEnd& end = ended.end;
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  if (!end.file.empty()) std::fprintf(stderr, "%s\n", fileFailureLine(end.file).c_str());
  return end.status;
}
