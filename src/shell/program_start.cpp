// SPDX-License-Identifier: MIT
// The one start-up of every program: its checks in order, the host, the run, the session's end.
#include "shell/program_start.h"

#include <optional>
#include <utility>

#include "platform/files/file_size_signal.h"
#include "platform/files/printable.h"
#include "shell/shell.h"

namespace {

ProgramEnd refused(int status, const std::string& reason) {
  return {{status, "bztrd: " + reason, {}}, reason};
}

}  // namespace

ProgramEnd startProgram(ProgramStart start) {
  ignoreFileSizeSignal();
  SessionOptions& session = start.options.session;
  // A save to continue is read and checked in a run of its own, before any host shows
  // anything: one that cannot be continued is refused at once.
  std::optional<GameState> continued;
  if (start.options.continueGame) {
    GameState saved;
    std::string bytes;
    const std::string refusal =
        checkSaveToContinue(*start.quiet, start.folders, saved, bytes, start.options.continueFrom);
    if (!refusal.empty()) return refused(2, refusal);
    continued = saved;
    // A recording of the run keeps the save it starts from.
    session.save = bytes;
  }
  std::unique_ptr<RunSession> recording;
  if (session.any()) {
    if (!start.openSession) return refused(2, "this program keeps no recordings");
    std::string error;
    recording = start.openSession(session, error);
    if (!recording) return refused(2, error);
  }
  // A recording of a continued game starts from the save it keeps, handed to the start of the
  // run as a continued game's save is, once it is checked as the save file is.
  if (!continued && recording && recording->startingSave()) {
    GameState saved;
    const std::string refusal =
        checkKeptSave(*start.quiet, start.folders, *recording->startingSave(), saved);
    if (!refusal.empty())
      return refused(2, printable(session.replay) + ": the saved game it continues: " + refusal);
    continued = saved;
  }
  std::string error;
  std::unique_ptr<Host> host = start.makeHost(error);
  // A session that goes without its run removes the files it made (see RunSession).
  if (!host) return refused(1, error);
  RunEnd end =
      runProgram(*host, {start.folders, recording.get(), continued, start.options.cursorKeys});
  host.reset();  // the terminal or window is given back before anything is written to it
  if (recording) end = recording->finish(end);
  return {end, {}};
}
