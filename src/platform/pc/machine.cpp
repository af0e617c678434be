// SPDX-License-Identifier: MIT
// The emulated PC: pacing of frames and of input between the game and its host.
#include "platform/pc/machine.h"

#include <sys/time.h>
#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/pc/key_session.h"

namespace {
// How long a poll that finds nothing new may wait for a key. Input ends the wait at once, so
// this costs no latency; it only sets how often an idle walk loop wakes.
constexpr int kIdlePollMs = 20;
constexpr int kBlockingWaitMs = 500;
}  // namespace

Machine::Machine(Host& host, FileFolders chosenFolders)
    : folders(std::move(chosenFolders)),
      host_(&host),
      // A PC just switched on shows an empty screen: nothing a wipe could lose.
      presentedContent_(display.contentVersion()) {}

void Machine::presentNow() {
  host_->present(display);
  presented_ = display.version();
  presentedContent_ = display.contentVersion();
  lastPresent_ = host_->now();
}

void Machine::presentUnseen() {
  if (display.contentVersion() != presentedContent_) presentNow();
}

void Machine::setMode(DisplayMode mode) {
  if (mode == display.mode()) return;
  presentUnseen();
  nameScreen({});
  display.setMode(mode);
}

void Machine::clearRows(int first, int last) {
  // Rows that are empty already stay as they are: no wipe, no change to show, and no second look.
  if (display.rowsEmpty(first, last)) return;
  presentUnseen();
  nameScreen({});
  display.clearRows(first, last);
}

void Machine::nameScreen(std::string_view label, std::string_view summary) {
  if (label == screenLabel_ && summary == screenSummary_) return;
  screenLabel_ = label;
  screenSummary_ = summary;
  host_->nameScreen(label, summary);
}

void Machine::expect(InputKind kind) {
  if (offered_ != told_) {
    told_ = offered_;
    host_->offer(told_);
  }
  if (expected_ == kind) return;
  expected_ = kind;
  host_->expect(kind);
}

std::optional<Key> Machine::takeKey() {
  expect(InputKind::Polled);
  if (session_ && session_->playsBack()) return replayedKey(false);
  if (keyboard.empty()) {
    if (display.version() != presented_) {
      if (host_->now() - lastPresent_ >= kFrameInterval) presentNow();
      host_->pollInput(keyboard, 0);
    } else {
      host_->pollInput(keyboard, kIdlePollMs);
    }
  }
  if (keyboard.empty()) {
    ++polls_;
    return std::nullopt;
  }
  return taken(polledKey(keyboard.pop(), cursorKeys));
}

Key Machine::waitKey(InputKind kind) {
  expect(kind);
  if (session_ && session_->playsBack()) return *replayedKey(true);
  while (keyboard.empty()) {
    if (display.version() != presented_) presentNow();
    host_->pollInput(keyboard, kBlockingWaitMs);
  }
  return taken(keyboard.pop());
}

Key Machine::taken(Key key) {
  if (session_) session_->keyTaken(polls_, key, display, *host_);
  ++polls_;
  return key;
}

std::optional<Key> Machine::replayedKey(bool waiting) {
  const std::uint64_t poll = polls_;
  for (;;) {
    if (display.version() != presented_ && host_->now() - lastPresent_ >= kFrameInterval)
      presentNow();
    const int waitMs = session_->msUntil(poll);
    if (waitMs > 0 || host_->now() - lastServe_ >= kFrameInterval) {
      host_->pause(keyboard, std::min(waitMs, static_cast<int>(kFrameInterval.count())));
      keyboard.clear();  // the player's keys wait until the recording has played
      lastServe_ = host_->now();
    }
    if (waitMs <= 0) break;
  }
  std::optional<Key> key = session_->replayedKey(poll, waiting);
  if (!key) {
    ++polls_;
    return key;
  }
  // The screen the recorded key acts on is the one shown.
  if (display.version() != presented_) presentNow();
  return taken(std::move(*key));
}

void Machine::pause(int ms) {
  if (display.version() != presented_) presentNow();
  host_->pause(keyboard, ms);
}

void Machine::shutDown() {
  presentNow();
  if (session_) session_->runEnded(display);
  display.setMode(DisplayMode::Text);
}

void Machine::beep() { host_->beep(); }

TimeOfDay Machine::localTime() { return session_ ? session_->clock(*host_) : host_->localTime(); }

TimeOfDay systemLocalTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                   static_cast<int>(now.tv_usec / 10000)};
}
