// SPDX-License-Identifier: MIT
// Recording and playing back the keys and the clock of a run, with its screens at each key.
#include "platform/session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/files.h"

namespace {

// The whole file, or empty with the reason.
std::optional<std::string> readWhole(const std::string& name, std::string& error) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    error = name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  // fread returns 0 at the end of the file and on an error alike, so ferror has to tell them
  // apart, and it must be asked before the stream is closed.
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    error = name + ": cannot be read";
    return std::nullopt;
  }
  return text;
}

// Mode "wb" empties a file that already exists. The caller owns the stream; on failure it gets
// null with error set.
std::FILE* create(const std::string& name, std::string& error) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) error = name + ": cannot be written: " + std::strerror(errno);
  return f;
}

std::string moment(std::size_t keyNumber, std::uint64_t poll) {
  return "key " + std::to_string(keyNumber) + " at poll " + std::to_string(poll);
}

}  // namespace

Session::~Session() {
  if (record_) std::fclose(record_);
  if (screens_) std::fclose(screens_);
}

// Both input files are read whole and parsed before either output is created, so a faulty
// recording or screen list is refused while the output files are still untouched.
bool Session::open(const SessionOptions& options, std::string& error) {
  options_ = options;
  if (!options.replay.empty()) {
    const auto text = readWhole(options.replay, error);
    if (!text) return false;
    std::string what;
    replay_ = readRecording(*text, what);
    if (!replay_) {
      error = options.replay + ": " + what;
      return false;
    }
  }
  if (!options.check.empty()) {
    const auto text = readWhole(options.check, error);
    if (!text) return false;
    std::string what;
    expected_ = readScreenList(*text, what);
    if (!expected_) {
      error = options.check + ": " + what;
      return false;
    }
  }
  // The recording gets no header yet, because the header needs the starting time that clock()
  // settles later.
  if (!options.record.empty() && !(record_ = create(options.record, error))) return false;
  if (!options.writeScreens.empty()) {
    if (!(screens_ = create(options.writeScreens, error))) return false;
    writeTo(screens_, options.writeScreens, screenListHeader());
  }
  // Without a clock in the options, time counts from this moment, so the first reading is close to
  // 0.
  if (!options_.milliseconds) {
    const auto start = Clock::now();
    options_.milliseconds = [start] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    };
  }
  // The first key has no key before it, so its delay is measured from here, both when playing back
  // and when recording.
  lastKeyTime_ = Clock::now();
  lastRecordedMs_ = options_.milliseconds();
  // writeTo returns nothing and only sets failure_, so a screen list header that could not be
  // written is noticed here.
  if (failure_.empty()) return true;
  error = failure_;
  return false;
}

// Each line reaches the file as it is written, so a run cut off by a signal or a closed terminal
// leaves every line up to its last key whole.
void Session::writeTo(std::FILE* file, const std::string& name, const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0)
    return;
  // The first failure is kept; later ones are often only its consequences.
  if (failure_.empty()) failure_ = name + ": cannot be written: " + fileErrorMessage(errno);
}

// The first call fixes the time for the whole run, from the recording or from the host, and writes
// the recording's header with it. Later calls return the same value, so the header is written
// once.
TimeOfDay Session::clock(Host& host) {
  if (!clock_) {
    clock_ = replay_ ? replay_->clock : host.localTime();
    if (record_) writeTo(record_, options_.record, sessionHeader(options_.program, *clock_));
  }
  return *clock_;
}

bool Session::playsBack() {
  if (!replay_) return false;
  if (nextKey_ < replay_->keys.size()) return true;
  if (options_.exitAtEnd) endRun(0);
  return false;
}

// Returns how long to wait before this poll. With the last key at poll 10, the next at poll 30
// after 400 ms, and speed 2, poll 20 has a share of 0.5 and is due at 100 ms; if 40 ms have
// passed, the result is 60.
int Session::msUntil(std::uint64_t poll) {
  if (options_.speed <= 0 || !replay_ || nextKey_ >= replay_->keys.size()) return 0;
  // The polls between two keys share the time between them evenly, so a screen that keeps
  // changing between keys (the flashing code) runs at its recorded pace.
  const RecordedKey& next = replay_->keys[nextKey_];
  const auto from = static_cast<double>(lastKeyPoll_);
  const double share =
      std::min(1.0, (static_cast<double>(poll) - from) / (static_cast<double>(next.poll) - from));
  const double dueMs = share * static_cast<double>(next.msAfter) / options_.speed;
  const double passedMs =
      std::chrono::duration<double, std::milli>(Clock::now() - lastKeyTime_).count();
  // A poll that is already late gives 0 rather than a negative wait.
  return static_cast<int>(std::max(0.0, std::floor(dueMs - passedMs)));
}

// Call only while playsBack() is true: replay_ and the index nextKey_ are used here without a
// check.
std::optional<Key> Session::replayedKey(std::uint64_t poll, bool waiting) {
  const RecordedKey& next = replay_->keys[nextKey_];
  if (next.poll != poll) {
    // A poll that does not wait may find no key, so a mismatch there is normal. A waiting poll
    // must match the recording exactly.
    if (!waiting) return std::nullopt;
    fail(options_.replay + ": the replay is out of step: the game waits for a key at poll " +
         std::to_string(poll) + ", where the recording's next key comes at poll " +
         std::to_string(next.poll) +
         " (the game no longer plays as it did when this was recorded)");
  }
  ++nextKey_;
  lastKeyPoll_ = static_cast<std::int64_t>(poll);
  lastKeyTime_ = Clock::now();
  return next.key;
}

void Session::keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) {
  if (record_) {
    // The header has to stand before the first key line, so the clock is settled here if nothing
    // has asked for it yet.
    if (!clock_) clock(host);
    const std::int64_t now = options_.milliseconds();
    // A clock that stepped back would give a negative difference, which would become a huge number
    // once unsigned; it counts as 0 instead.
    const auto ms = static_cast<std::uint64_t>(std::max<std::int64_t>(0, now - lastRecordedMs_));
    lastRecordedMs_ = now;
    writeTo(record_, options_.record, sessionKeyLine(RecordedKey{poll, key, ms}));
  }
  // takeScreen raises the count only afterwards, hence the + 1: the first key is "key 1".
  if (screens_ || expected_) takeScreen(screenShot(display, moment(screensTaken_ + 1, poll)));
  // Failures are raised last, after the key line and the screen have both been handed on.
  if (!failure_.empty()) fail(failure_);
}

void Session::runEnded(const Display& display) { takeScreen(screenShot(display, "end")); }

RunEnd Session::finish(RunEnd end) {
  // A list with screens left over can only be noticed at the end; a screen too many is caught in
  // takeScreen.
  if (failure_.empty() && expected_ && screensTaken_ < expected_->size())
    failure_ = options_.check + ": the run ended after " + std::to_string(screensTaken_) +
               " screens, but the list has " + std::to_string(expected_->size());
  if (!failure_.empty()) return RunEnd{1, "bztrd: " + failure_, {}};
  // A check that found every screen as listed succeeds, however the game's run ended (a fatal
  // stop played back is the game as recorded).
  if (expected_) return RunEnd{};
  return end;
}

void Session::takeScreen(const ScreenShot& shot) {
  const std::size_t n = screensTaken_++;
  if (screens_) {
    writeTo(screens_, options_.writeScreens,
            screenListEntry(shot, lastShot_ ? &*lastShot_ : nullptr));
    // Kept so that the next entry can be written as differences from this screen.
    lastShot_ = shot;
  }
  // After a failure the comparing stops but the writing above goes on, so the report names the
  // first difference.
  if (!expected_ || !failure_.empty()) return;
  const std::string which = "screen " + std::to_string(n + 1) + " (" + shot.moment + ")";
  if (n >= expected_->size()) {
    failure_ = options_.check + ": " + which + " is not in the list, which has only " +
               std::to_string(expected_->size()) + " screens";
    return;
  }
  const std::string difference = firstDifference((*expected_)[n], shot);
  if (!difference.empty()) failure_ = options_.check + ": " + which + " differs: " + difference;
}

void Session::fail(std::string report) {
  if (failure_.empty()) failure_ = std::move(report);
  endRun(1, "bztrd: " + failure_);
}
