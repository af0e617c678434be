// SPDX-License-Identifier: MIT
// A session of the run kept in files: a recording being made, one being played back, and the
// screens at each key written out or checked. The emulated PC consults it at every key poll;
// each of those jobs has a file of its own, and this one hands each event to them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/pc/display.h"
#include "platform/pc/host.h"
#include "platform/pc/key_session.h"
#include "platform/pc/pc_error.h"
#include "platform/session/session_check.h"
#include "platform/session/session_playback.h"
#include "platform/session/session_recording.h"
#include "platform/session/session_screens.h"

// The slowest playback there is: a hundred times slower than recorded. Slower would only wait
// for ever; and 0 means as fast as the machine can.
inline constexpr double kMinSpeed = 0.01;
// The fastest: a million times faster than recorded, as good as no waiting at all.
inline constexpr double kMaxSpeed = 1e6;

struct SessionOptions {
  std::string record;        // the recording to make; empty for none
  std::string replay;        // the recording to play back; empty for none
  std::string check;         // the screen list a replay is checked against; empty for none
  std::string writeScreens;  // the screen list to write; empty for none
  double speed = 1;          // playback speed: N times faster; 0 as fast as the machine can
  bool exitAtEnd = false;  // the run ends where the recording ends, instead of the player going on
  std::string program;     // the program and its version, for the recording's header
  // The bytes of the save the run continues from, for the recording's header (which is then
  // of version 2); empty for a run from power-on. A playback takes its own from the recording.
  std::optional<std::string> save;
  // The clock, in milliseconds, that times the keys of a recording; empty for the machine's own.
  std::function<std::int64_t()> milliseconds;
};

class Session final : public KeySession {
 public:
  // Reads the recording and the screen list through and creates the files to write. False,
  // with a line naming the file and what is wrong, when one cannot be read or made, when a
  // file to write is one of the others, or when a playback is given a save to start from.
  bool open(const SessionOptions& options, std::string& error);
  // For a run refused after open (its save, its host): removes the files open made, so that
  // nothing of a run that never started stays behind.
  void abandon();

  // The save the run starts from, as the start of a continued game takes it: the one the
  // recording being played back started from, else the save given in the options; empty for a
  // run from power-on. The program hands it to the start of the run the same way whether the
  // player continued a save or a recording of such a run is played back.
  const std::optional<std::string>& startingSave() const;

  // The clock reading of the run: the recorded one in a playback, else the host's first
  // reading, which a recording keeps in its header and which stays the run's reading.
  TimeOfDay clock(Host& host) override;

  // True while the recording being played back still has keys. Once they are all played,
  // false, or the run ends there when it was to end with the recording.
  bool playsBack() override;
  // How many milliseconds poll `poll` waits to keep the recording's pace; 0 when it is due.
  int msUntil(std::uint64_t poll) override;
  // The recorded key for poll `poll`, if it has one. A key wait (`waiting`) at a poll with no
  // key means the game no longer plays as it did when recorded: the run ends with a report.
  std::optional<Key> replayedKey(std::uint64_t poll, bool waiting) override;

  // A key reached the game at poll `poll`: it goes into the recording, and the screen into the
  // screen list (or is compared with the next screen of the list being checked).
  void keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) override;
  // The run ended on this screen.
  void runEnded(const Display& display) override;
  // The end of the run as the program reports it: a check that failed or a recording that
  // could not be written turns it into a failure; a check that passed into a success.
  RunEnd finish(RunEnd end);

 private:
  bool openFiles(std::string& error);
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
