// SPDX-License-Identifier: MIT
// Writing a recording as the run goes.
#include "platform/session/session_recording.h"

#include <algorithm>

bool KeyRecording::create(std::int64_t nowMs, std::string& error) {
  // Power-on stands in for a previous key, so the first key's wait is measured from it.
  lastKeyMs_ = nowMs;
  return file_.create(error);
}

bool KeyRecording::start(std::string_view program, TimeOfDay clock,
                         const std::optional<std::string>& save, std::string& error) {
  return file_.write(sessionHeader(program, clock, save), error);
}

bool KeyRecording::key(std::uint64_t poll, const Key& key, std::int64_t nowMs, std::string& error) {
  // The lower bound keeps a clock that went back from becoming a huge unsigned number: from 1000,
  // a reading of 1250 gives 250 and 990 gives 0.
  const auto ms = std::clamp<std::int64_t>(nowMs - lastKeyMs_, 0, kMaxKeyMs);
  lastKeyMs_ = nowMs;
  return file_.write(sessionKeyLine(RecordedKey{poll, key, static_cast<std::uint64_t>(ms)}), error);
}
