// SPDX-License-Identifier: MIT
// Making a recording: the header with the run's clock reading, then a line for each key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/pc/host.h"
#include "platform/session/session_file.h"

class KeyRecording {
 public:
  // Creates the file aimed at (see OutputFile::create); `nowMs` is the clock's reading at
  // power-on.
  bool create(std::int64_t nowMs, std::string& error);
  OutputFile& file() { return file_; }
  // The header: the program, the run's one clock reading and the save the run started from.
  bool start(std::string_view program, TimeOfDay clock, const std::optional<std::string>& save,
             std::string& error);
  // A key taken at poll `poll` when the clock read `nowMs`: its line, with the milliseconds
  // since the key before (since power-on for the first), a day at most (kMaxKeyMs).
  bool key(std::uint64_t poll, const Key& key, std::int64_t nowMs, std::string& error);

 private:
  OutputFile file_;
  std::int64_t lastKeyMs_ = 0;
};
