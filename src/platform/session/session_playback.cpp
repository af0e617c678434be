// SPDX-License-Identifier: MIT
// Playing back a recording read as a stream.
#include "platform/session/session_playback.h"

#include <algorithm>
#include <cmath>

bool Playback::open(const std::string& name, std::string& error) {
  RecordedKey first;
  if (!reader_.open(name, error) || !reader_.checkToTheEnd(error) || !reader_.rewind(error))
    return false;
  if (reader_.next(first, error)) next_ = first;
  lastKeyTime_ = Clock::now();
  return error.empty();
}

int Playback::msUntil(std::uint64_t poll, double speed) const {
  if (!next_) return 0;
  // The polls between two keys share the time between them evenly, so a screen that keeps
  // changing between keys (the flashing code) runs at its recorded pace.
  const auto from = static_cast<double>(lastKeyPoll_);
  const double share =
      std::min(1.0, (static_cast<double>(poll) - from) / (static_cast<double>(next_->poll) - from));
  const double dueMs = share * static_cast<double>(next_->msAfter) / speed;
  const double passedMs =
      std::chrono::duration<double, std::milli>(Clock::now() - lastKeyTime_).count();
  // The wait is taken a slice at a time, so a day is as good as any longer wait, and the
  // result always fits.
  return static_cast<int>(std::clamp(std::floor(dueMs - passedMs), 0.0, double(kMaxKeyMs)));
}

Key Playback::take(std::uint64_t poll, std::string& error) {
  Key key = std::move(next_->key);
  next_.reset();
  lastKeyPoll_ = static_cast<std::int64_t>(poll);
  lastKeyTime_ = Clock::now();
  RecordedKey following;
  if (reader_.next(following, error)) next_ = following;
  return key;
}
