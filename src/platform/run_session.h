// SPDX-License-Identifier: MIT
// What the PC and the program's start ask of a session of the run kept in files (a recording,
// a playback, screen lists), so that a program that keeps none (the web page) carries none of
// their code: the sessions are a library of their own (see session.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pc_error.h"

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

  // True when the options ask for a session at all: a recording made or played back.
  bool any() const { return !record.empty() || !replay.empty(); }
};

// A session of the run, as the PC and the program's start see it (see Session in session.h).
// One that goes before its run began (a run refused after it was opened: its save, its host)
// leaves nothing behind, and no file of the player's is changed.
class RunSession {
 public:
  virtual ~RunSession() = default;

  // The save the run starts from, as the start of a continued game takes it: the one the
  // recording being played back started from, else the save given in the options; empty for a
  // run from power-on.
  virtual const std::optional<std::string>& startingSave() const = 0;

  // The clock reading of the run: the recorded one in a playback, else the host's first
  // reading. The run begins here: the files the session writes take their places.
  virtual TimeOfDay clock(Host& host) = 0;
  // True while the recording being played back still has keys. Once they are all played,
  // false, or the run ends there when it was to end with the recording.
  virtual bool playsBack() = 0;
  // How many milliseconds poll `poll` waits to keep the recording's pace; 0 when it is due.
  virtual int msUntil(std::uint64_t poll) = 0;
  // The recorded key for poll `poll`, if it has one. A key wait (`waiting`) at a poll with no
  // key means the game no longer plays as it did when recorded: the run ends with a report.
  virtual std::optional<Key> replayedKey(std::uint64_t poll, bool waiting) = 0;
  // A key reached the game at poll `poll`: it goes into the recording, and the screen into the
  // screen list (or is compared with the next screen of the list being checked).
  virtual void keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) = 0;
  // The run ended on this screen.
  virtual void runEnded(const Display& display) = 0;
  // The end of the run as the program reports it: a check that failed or a recording that
  // could not be written turns it into a failure; a check that passed into a success.
  virtual RunEnd finish(RunEnd end) = 0;
};

// Opens a session of the run as the options ask (see Session::open): null, with a line naming
// the file and what is wrong in error, when it cannot be opened.
using SessionOpener = std::unique_ptr<RunSession> (*)(const SessionOptions& options,
                                                      std::string& error);
