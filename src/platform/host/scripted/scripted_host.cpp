// SPDX-License-Identifier: MIT
// The scripted host: hands out the script's keys one poll at a time and records the frames.
#include "platform/host/scripted/scripted_host.h"

// Scripted keys queue up as steps that pollInput takes one at a time from next_, while present
// stores each frame beside the offers then in force. The builders return the host, so calls chain
// in script order.
ScriptedHost& ScriptedHost::type(std::string_view chars) {
  for (char c : chars) script_.push_back(Step{Key{std::string(1, c)}});
  return *this;
}

ScriptedHost& ScriptedHost::line(std::string_view chars) { return type(chars).type("\r"); }

ScriptedHost& ScriptedHost::key(std::string keyText) {
  script_.push_back(Step{Key{std::move(keyText)}});
  return *this;
}

ScriptedHost& ScriptedHost::breakKey() {
  script_.push_back(Step{keys::breakKey()});
  return *this;
}

ScriptedHost& ScriptedHost::idle(int polls) {
  script_.push_back(Step{Key{}, polls});
  return *this;
}

std::size_t ScriptedHost::keysLeft() const {
  std::size_t n = 0;
  for (std::size_t i = next_; i < script_.size(); ++i) n += script_[i].idlePolls == 0;
  return n;
}

const ScriptedHost::Screen ScriptedHost::kNoFrame{};

void ScriptedHost::present(const Display& display) {
  frames_.push_back(screenShot(display));
  // The offers last made before this frame are stored at its index, so frames_ and frameOffers_
  // stay the same length.
  frameOffers_.push_back(offers_);
}

void ScriptedHost::pollInput(Keyboard& keyboard, int) {
  if (next_ == script_.size()) throw ScriptExhausted();
  Step& step = script_[next_];
  if (step.idlePolls > 0) {
    // The step counts itself down in place: after idle(2) two polls give no key, and the second
    // moves next_ on.
    if (--step.idlePolls == 0) ++next_;
    return;
  }
  // Recorded before the push, so screens_ gains one entry per key.
  screens_.push_back(finalScreen());
  keyboard.push(step.key);
  ++next_;
}

std::chrono::steady_clock::time_point ScriptedHost::now() {
  elapsed_ += std::chrono::seconds(1);
  return std::chrono::steady_clock::time_point{} + elapsed_;
}

// The keys stay in the script until the program polls.
void ScriptedHost::pause(Keyboard&, int ms) { elapsed_ += std::chrono::milliseconds(ms); }
