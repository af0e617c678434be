// SPDX-License-Identifier: MIT
// A session of the run kept in files: a recording being made, one being played back, and the
// screens at each key written out or checked. The emulated PC consults it at every key poll;
// each of those jobs has a file of its own, and this one hands each event to them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/session/run_session.h"
#include "platform/session/session_check.h"
#include "platform/session/session_playback.h"
#include "platform/session/session_recording.h"
#include "platform/session/session_screens.h"

class Session final : public RunSession {
 public:
  // Reads the recording and the screen list through, tells the files to write apart from every
  // other file of the run, and only then makes them beside the old ones (put in their places
  // when the run begins: see clock). False, with a line naming the file and what is wrong, when
  // one cannot be read or made, when a file to write is one of the others, or when a playback
  // is given a save to start from; no file of the player's is changed then.
  bool open(const SessionOptions& options, std::string& error);
  const std::optional<std::string>& startingSave() const override;
  // The first reading also puts the files to write in their places (see OutputFile::place).
  TimeOfDay clock(Host& host) override;
  bool playsBack() override;
  int msUntil(std::uint64_t poll) override;
  std::optional<Key> replayedKey(std::uint64_t poll, bool waiting) override;
  void keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) override;
  void runEnded(const Display& display) override;
  RunEnd finish(RunEnd end) override;

 private:
  bool openFiles(std::string& error);
  // Removes the new files open made: none of the player's was changed.
  void abandon();
  // The run has begun: the files it writes take the places of the old ones (once).
  void placeFiles();
  void takeScreen(const ScreenShot& shot);
  // Keeps the first failure of the session (a check, a write, the replay's step); what it
  // quotes from a file is already printable.
  void failed(std::string report);
  // Ends the run with the first failure.
  [[noreturn]] void fail(std::string report);

  SessionOptions options_;
  std::optional<Playback> playback_;
  std::optional<ScreenCheck> check_;
  std::optional<KeyRecording> recording_;
  std::optional<ScreenListOut> screens_;
  std::uint64_t screensTaken_ = 0;
  std::optional<TimeOfDay> clock_;
  std::string failure_;
};

// A session opened with Session::open, for programs that keep sessions (see SessionOpener).
std::unique_ptr<RunSession> openSession(const SessionOptions& options, std::string& error);
