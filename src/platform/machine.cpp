// The emulated PC: pacing of frames and of input between the game and its host.
#include "platform/machine.h"

#include <ctime>
#include <sys/time.h>

namespace {
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// How long a poll that finds nothing new may wait for a key. Input ends the wait at once, so
// this costs no latency; it only sets how often an idle walk loop wakes.
constexpr int kIdlePollMs = 20;
constexpr int kBlockingWaitMs = 500;
}  // namespace

Machine& pc() {
  static Machine machine;
  return machine;
}

Machine::Machine() {
  display.onWipe([this] { presentUnseen(); });
}

void Machine::start(Host& host) {
  host_ = &host;
  display.reset();
  keyboard.clear();
  presented_ = ~std::uint64_t{0};
  // A PC just switched on shows an empty screen: nothing a wipe could lose.
  presentedContent_ = display.contentVersion();
  lastPresent_ = {};
}

void Machine::presentNow() {
  host_->present(display);
  presented_ = display.version();
  presentedContent_ = display.contentVersion();
  lastPresent_ = host_->now();
}

void Machine::presentUnseen() {
  if (host_ != nullptr && display.contentVersion() != presentedContent_) presentNow();
}

std::optional<Key> Machine::pollKey() {
  if (keyboard.empty()) {
    if (display.version() != presented_) {
      if (host_->now() - lastPresent_ >= kFrameInterval) presentNow();
      host_->pollInput(keyboard, 0);
    } else {
      host_->pollInput(keyboard, kIdlePollMs);
    }
  }
  if (keyboard.empty()) return std::nullopt;
  return keyboard.pop();
}

Key Machine::waitKey() {
  while (keyboard.empty()) {
    if (display.version() != presented_) presentNow();
    host_->pollInput(keyboard, kBlockingWaitMs);
  }
  return keyboard.pop();
}

void Machine::pause(int ms) {
  if (display.version() != presented_) presentNow();
  host_->pause(keyboard, ms);
}

void Machine::beep() { host_->beep(); }

TimeOfDay Machine::localTime() { return host_->localTime(); }

TimeOfDay systemLocalTime() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 10000)};
}
