// SPDX-License-Identifier: MIT
// The scripted host for tests: keys from a script, a fixed clock, the frames it is handed recorded.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/host.h"
#include "platform/session/screen_shot.h"

// Thrown when the program asks for input after the script has run out: the test fails at once
// instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program asked for a key after the script ran out") {}
};

class ScriptedHost : public Host {
 public:
  // One frame as present() was handed it: what the player saw.
  using Screen = ScreenShot;

  explicit ScriptedHost(TimeOfDay clock = {12, 0, 0, 50}) : clock_(clock) {}

  // The script, in order. Each byte of chars is one key; a line is its characters and Enter.
  ScriptedHost& type(std::string_view chars);
  ScriptedHost& line(std::string_view chars);
  ScriptedHost& key(std::string keyText);  // one key, e.g. keys::kLeft
  ScriptedHost& breakKey();
  // The program polls this many times and finds no key.
  ScriptedHost& idle(int polls);

  // Recorded: every frame presented, in order; for each key taken, the frame on the screen when
  // the program took it (an empty text screen before the first frame); the last frame.
  const std::vector<Screen>& frames() const { return frames_; }
  const std::vector<Screen>& screens() const { return screens_; }
  const Screen& finalScreen() const { return frames_.empty() ? kNoFrame : frames_.back(); }
  // For each frame of frames(), the answers the game offered when it was presented.
  const std::vector<Offers>& frameOffers() const { return frameOffers_; }
  int beeps() const { return beeps_; }
  // Each name the game gave its screen (see Host::nameScreen), in order, unnamed screens too.
  struct ScreenName {
    std::string label;
    std::string summary;
    bool operator==(const ScreenName&) const = default;
  };
  const std::vector<ScreenName>& screenNames() const { return names_; }
  // Keys of the script not yet taken.
  std::size_t keysLeft() const;

  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override { ++beeps_; }
  void offer(const Offers& offers) override { offers_ = offers; }
  void nameScreen(std::string_view label, std::string_view summary) override {
    names_.push_back({std::string(label), std::string(summary)});
  }
  TimeOfDay localTime() override { return clock_; }
  // A script's player is slow: a second passes each time the machine looks at the clock, so
  // every poll that finds the display changed shows it.
  std::chrono::steady_clock::time_point now() override;

 private:
  struct Step {
    Key key;
    int idlePolls = 0;
  };
  static const Screen kNoFrame;

  TimeOfDay clock_;
  std::vector<Step> script_;
  std::size_t next_ = 0;
  std::vector<Screen> frames_;
  std::vector<Screen> screens_;
  Offers offers_;
  std::vector<Offers> frameOffers_;
  std::chrono::milliseconds elapsed_{std::chrono::seconds(1)};
  int beeps_ = 0;
  std::vector<ScreenName> names_;
};
