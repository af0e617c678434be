// SPDX-License-Identifier: MIT
// The program entry of bztrd and bztrd-window: reads the options, chooses the folders, starts
// the host and runs the game on it. The only part of the game that knows the hosts.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/printable.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/launch/game_folders.h"
#include "platform/session/session.h"
#include "shell/command_line.h"
#include "shell/host_start.h"
#include "shell/shell.h"

namespace {

// Stops on a command line the program cannot follow, with the reason and exit status 2.
int refuse(const std::string& reason) {
  std::fprintf(stderr, "bztrd: %s\nTry 'bztrd --help' for more information.\n", reason.c_str());
  return 2;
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

  // A save to continue is read and checked in a run of its own, before any host shows
  // anything: one that cannot be continued is refused at once.
  HeadlessHost checking;
  std::optional<GameState> continued;
  if (options.continueGame) {
    GameState saved;
    std::string saveBytes;
    const std::string refusal = checkSaveToContinue(checking, folders.folders, saved, saveBytes);
    if (!refusal.empty()) {
      std::fprintf(stderr, "bztrd: %s\n", refusal.c_str());
      return 2;
    }
    continued = saved;
    // A recording of the run keeps the save it starts from.
    options.session.save = saveBytes;
  }

  std::string error;
  Session recording;
  const bool withSession = !options.session.record.empty() || !options.session.replay.empty();
  if (withSession && !recording.open(options.session, error)) {
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
    return 2;
  }
  // A recording of a continued game starts from the save it keeps, handed to the start of the
  // run as a continued game's save is, once it is checked as the save file is.
  if (!continued && recording.startingSave()) {
    GameState saved;
    const std::string refusal =
        checkKeptSave(checking, folders.folders, *recording.startingSave(), saved);
    if (!refusal.empty()) {
      std::fprintf(stderr, "bztrd: %s: the saved game it continues: %s\n",
                   printable(options.session.replay).c_str(), refusal.c_str());
      recording.abandon();
      return 2;
    }
    continued = saved;
  }
  std::unique_ptr<Host> host = startHost(options, argv, error);
  if (!host) {
    std::fprintf(stderr, "bztrd: %s\n", error.c_str());
    recording.abandon();
    return 1;
  }
  RunEnd end = runProgram(
      *host, {folders.folders, withSession ? &recording : nullptr, continued, options.cursorKeys});
  host.reset();  // the terminal or window is given back before anything is written to it
  if (withSession) end = recording.finish(end);
  if (!end.report.empty()) std::fprintf(stderr, "%s\n", end.report.c_str());
  if (!end.file.empty()) std::fprintf(stderr, "%s\n", fileFailureLine(end.file).c_str());
  return end.status;
}
