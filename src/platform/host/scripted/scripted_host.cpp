// The scripted host: hands out the script's keys one poll at a time.
#include "platform/host/scripted/scripted_host.h"

#include "platform/screen_text.h"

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

ScriptedHost::Screen ScriptedHost::snapshot(const Display& display) const {
  return Screen{screenText(display), screenRows(display), display.mode()};
}

void ScriptedHost::present(const Display& display) {
  ++frames_;
  final_ = snapshot(display);
}

void ScriptedHost::pollInput(Keyboard& keyboard, int) {
  if (next_ == script_.size()) throw ScriptExhausted();
  Step& step = script_[next_];
  if (step.idlePolls > 0) {
    if (--step.idlePolls == 0) ++next_;
    return;
  }
  if (display_ != nullptr) screens_.push_back(snapshot(*display_));
  keyboard.push(step.key);
  ++next_;
}

// Time does not pass for a script; the keys stay in the script until the program polls.
void ScriptedHost::pause(Keyboard&, int) {}
