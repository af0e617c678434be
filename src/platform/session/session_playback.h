// SPDX-License-Identifier: MIT
// Playing a recording back: its clock reading, its keys at their polls, at its pace.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/session/session_file.h"

class Playback {
 public:
  // Opens the recording and reads it through once, so that a damaged one is refused before
  // anything plays; then it is read again one key at a time as it plays.
  bool open(const std::string& name, std::string& error);
  const Recording& header() const { return reader_.header(); }
  const FileIdentity& identity() const { return reader_.identity(); }
  // True while a key is still to be played.
  bool hasKey() const { return next_.has_value(); }
  // How many milliseconds poll `poll` waits to keep the recording's pace at `speed` times its
  // own (speed > 0); 0 when it is due.
  int msUntil(std::uint64_t poll, double speed) const;
  // The poll the next key comes at (hasKey() must be true).
  std::uint64_t nextPoll() const { return next_->poll; }
  // Takes the next key, played at poll `poll`; error is set when the file, read again, is not
  // what it was.
  Key take(std::uint64_t poll, std::string& error);

 private:
  using Clock = std::chrono::steady_clock;
  RecordingReader reader_;
  std::optional<RecordedKey> next_;
  // The key played last (or power-on, poll -1): at which poll and when.
  std::int64_t lastKeyPoll_ = -1;
  Clock::time_point lastKeyTime_ = Clock::now();
};
