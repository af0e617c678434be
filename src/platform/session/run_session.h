// SPDX-License-Identifier: MIT
// What the program's start asks of a session of the run kept in files (a recording, a playback,
// screen lists), so that a program that keeps none (the web page) links none of the session
// room's code: this header needs none of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/pc/key_session.h"
#include "platform/pc/pc_error.h"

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

// A session of the run as the program's start sees it, beside what the PC asks of it at its key
// polls (see KeySession and Session). One that goes before its run began (a run refused after
// it was opened: its save, its host) leaves nothing behind, and no file of the player's changed.
class RunSession : public KeySession {
 public:
  virtual ~RunSession() = default;
  // The save the run starts from, as the start of a continued game takes it: the one the
  // recording being played back started from, else the save given in the options; empty for a
  // run from power-on.
  virtual const std::optional<std::string>& startingSave() const = 0;
  // The end of the run as the program reports it: a check that failed or a recording that
  // could not be written turns it into a failure; a check that passed into a success.
  virtual RunEnd finish(RunEnd end) = 0;
};

// Opens a session of the run as the options ask (see Session::open): null, with a line naming
// the file and what is wrong in error, when it cannot be opened.
using SessionOpener = std::unique_ptr<RunSession> (*)(const SessionOptions& options,
                                                      std::string& error);
