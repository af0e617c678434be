// SPDX-License-Identifier: MIT
// The session's events handed to its recording, its playback and its screens.
#include "platform/session/session.h"

#include <chrono>

#include "platform/files/printable.h"

namespace {

// Carries a run from its opening to its result, passing each event on to the recording, the
// playback, the screen writer and the check that the options ask for. The files are opened first;
// the first clock reading fixes the starting time, places the output files and starts the
// recording; then each key taken is recorded and its screen written or compared. Failures gather
// in failure_, where the first one stays. keyTaken ends the run on it, and finish turns it into
// the program's result.
std::string moment(std::uint64_t keyNumber, std::uint64_t poll) {
  return "key " + std::to_string(keyNumber) + " at poll " + std::to_string(poll);
}

}  // namespace

bool Session::open(const SessionOptions& options, std::string& error) {
  options_ = options;
  if (!options_.milliseconds) {
    const auto start = std::chrono::steady_clock::now();
    options_.milliseconds = [start] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - start)
          .count();
    };
  }
  if (openFiles(error)) return true;
  // Nothing of a refused session stays behind: the files it made are removed again.
  abandon();
  return false;
}

void Session::abandon() {
  // openFiles stops at its first refusal, so either writer may not exist yet.
  if (recording_) recording_->file().abandon();
  if (screens_) screens_->file().abandon();
}

bool Session::openFiles(std::string& error) {
  if (!options_.replay.empty() && options_.save) {
    error = "a playback starts where its recording started, not from another save";
    return false;
  }
  // What the run reads and writes, by what each file is: no file is written over another.
  std::vector<FileIdentity> files;
  // Opens a reader in place and notes which file it is, so that the outputs can be told apart from
  // it. The reader's own reason gets the file name in front.
  const auto read = [&](auto& reader, const std::string& name) {
    std::string what;
    if (reader.emplace().open(name, what)) {
      files.push_back(reader->identity());
      return true;
    }
    error = printable(name) + ": " + what;
    return false;
  };
  if (!options_.replay.empty() && !read(playback_, options_.replay)) return false;
  if (!options_.check.empty() && !read(check_, options_.check)) return false;
  // Every file to write is found and told apart first: a refusal comes before any is made.
  const auto aim = [&](auto& writer, const std::string& name) {
    // files already holds the inputs and any output aimed before, so the screen list is held
    // against the recording too.
    if (!writer.emplace().file().aim(name, files, error)) return false;
    files.push_back(writer->file().identity());
    return true;
  };
  if (!options_.record.empty() && !aim(recording_, options_.record)) return false;
  if (!options_.writeScreens.empty() && !aim(screens_, options_.writeScreens)) return false;
  // Files are made only now, with both outputs aimed, so a refused second name does not leave a
  // first file behind.
  if (recording_ && !recording_->create(options_.milliseconds(), error)) return false;
  return !screens_ || screens_->create(error);
}

const std::optional<std::string>& Session::startingSave() const {
  // A playback's own save counts even when it is empty, which means a run from power-on. openFiles
  // refuses a save in the options beside a replay, so the two never compete.
  return playback_ ? playback_->header().save : options_.save;
}

TimeOfDay Session::clock(Host& host) {
  // Only the first call does the work. Later calls return the same time, so the recording is
  // started once.
  if (!clock_) {
    clock_ = playback_ ? playback_->header().clock : host.localTime();
    placeFiles();
    std::string error;
    if (recording_ && !recording_->start(options_.program, *clock_, startingSave(), error))
      failed(error);
  }
  return *clock_;
}

bool Session::playsBack() {
  if (!playback_) return false;
  if (playback_->hasKey()) return true;
  if (options_.exitAtEnd) endRun(0);
  return false;
}

int Session::msUntil(std::uint64_t poll) {
  if (options_.speed <= 0 || !playback_) return 0;
  return playback_->msUntil(poll, options_.speed);
}

std::optional<Key> Session::replayedKey(std::uint64_t poll, bool waiting) {
  // A key belongs to exactly one poll. A poll that does not wait may pass without one, but a
  // waiting poll elsewhere shows that the run has left the recording.
  if (playback_->nextPoll() != poll) {
    if (!waiting) return std::nullopt;
    fail(printable(options_.replay) +
         ": the replay is out of step: the game waits for a key at poll " + std::to_string(poll) +
         ", where the recording's next key comes at poll " + std::to_string(playback_->nextPoll()) +
         " (the game no longer plays as it did when this was recorded)");
  }
  std::string error;
  Key key = playback_->take(poll, error);
  if (!error.empty()) fail(printable(options_.replay) + ": " + error);
  return key;
}

void Session::keyTaken(std::uint64_t poll, const Key& key, const Display& display, Host& host) {
  if (recording_) {
    // The recording is started inside clock(), which must happen before its first key is added.
    if (!clock_) clock(host);
    std::string error;
    if (!recording_->key(poll, key, options_.milliseconds(), error)) failed(error);
  }
  // takeScreen raises the count only afterwards, hence the + 1: the first key is "key 1".
  if (screens_ || check_) takeScreen(screenShot(display, moment(screensTaken_ + 1, poll)));
  // Comes last, so that the key and its screen are handed on before a failure ends the run.
  if (!failure_.empty()) fail(failure_);
}

void Session::runEnded(const Display& display) {
  // A run can end before anything has read the clock, so the files are placed here as well; after
  // a clock reading this is a second call on the same files.
  placeFiles();
  if (screens_ || check_) takeScreen(screenShot(display, "end"));
}

RunEnd Session::finish(RunEnd end) {
  // Must come before failure_ is tested, since what the check reports at the end may be the only
  // failure. An empty report leaves failure_ empty.
  if (check_) failed(check_->ended());
  if (!failure_.empty()) return RunEnd{1, "bztrd: " + failure_, {}};
  // A check that found every screen as listed succeeds, however the game's run ended (a fatal
  // stop played back is the game as recorded).
  if (check_) return RunEnd{};
  return end;
}

void Session::placeFiles() {
  std::string error;
  // An output that was not asked for is a null entry, which the loop skips.
  for (OutputFile* file :
       {recording_ ? &recording_->file() : nullptr, screens_ ? &screens_->file() : nullptr})
    if (file && !file->place(error)) failed(error);
}

void Session::takeScreen(const ScreenShot& shot) {
  ++screensTaken_;
  std::string error;
  if (screens_ && !screens_->add(shot, error)) failed(error);
  // Comparing stops at the first failure, while the screens are still written. compare returns its
  // report, empty for a screen that matches.
  if (check_ && failure_.empty()) failed(check_->compare(shot));
}

// Notes a failure without ending the run, unlike fail(). The first report stays, and an empty one
// changes nothing, so callers may pass a result on untested.
void Session::failed(std::string report) {
  if (failure_.empty()) failure_ = std::move(report);
}

void Session::fail(std::string report) {
  failed(std::move(report));
  endRun(1, "bztrd: " + failure_);
}

std::unique_ptr<RunSession> openSession(const SessionOptions& options, std::string& error) {
  auto session = std::make_unique<Session>();
  if (!session->open(options, error)) return nullptr;
  return session;
}
