// The scripted host for tests: keys from a script, a fixed clock, screens recorded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

// Thrown when the program asks for input after the script has run out: the test fails at once
// instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program asked for a key after the script ran out") {}
};

class ScriptedHost : public Host {
 public:
  // The screen as the player saw it when the program took a key from the script.
  struct Screen {
    std::string text;               // screenText of the display
    std::vector<std::string> rows;  // screenRows of the display
    DisplayMode mode;
  };

  explicit ScriptedHost(TimeOfDay clock = {12, 0, 0, 50}) : clock_(clock) {}

  // The script, in order. Each byte of chars is one key; a line is its characters and Enter.
  ScriptedHost& type(std::string_view chars);
  ScriptedHost& line(std::string_view chars);
  ScriptedHost& key(std::string keyText);  // one key, e.g. keys::kLeft
  ScriptedHost& breakKey();
  // The program polls this many times and finds no key.
  ScriptedHost& idle(int polls);

  // Recorded: one screen for each key taken, in order, and the last frame before the end.
  const std::vector<Screen>& screens() const { return screens_; }
  const Screen& finalScreen() const { return final_; }
  int beeps() const { return beeps_; }
  int frames() const { return frames_; }
  // Keys of the script not yet taken.
  std::size_t keysLeft() const;

  // The display the host records from; set by the test before the run.
  void watch(const Display& display) { display_ = &display; }

  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override { ++beeps_; }
  TimeOfDay localTime() override { return clock_; }

 private:
  struct Step {
    Key key;
    int idlePolls = 0;
  };
  Screen snapshot(const Display& display) const;

  TimeOfDay clock_;
  std::vector<Step> script_;
  std::size_t next_ = 0;
  std::vector<Screen> screens_;
  Screen final_{};
  const Display* display_ = nullptr;
  int beeps_ = 0;
  int frames_ = 0;
};
