// SPDX-License-Identifier: MIT
// A test player: a host that reads the screen each time the game polls and answers as a person
// would, by a plan. Whole games (menus, hidden codes, walks, finds, fights, deaths, the mission
// end) are played with it to make recordings.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/pc/host.h"

class PlayerHost : public Host {
 public:
  struct Plan {
    TimeOfDay clock{12, 0, 0, 50};
    // Lines typed at the main menu, one each time it shows; "5" once they are used up.
    std::vector<std::string> menuLines;
    // Lines typed at the new game menu, one each time it shows; "1" once they are used up.
    std::vector<std::string> newGameLines;
    int pollsBetweenSteps = 3;       // empty polls between two steps of the walk
    int saveEvery = 0;               // an "s" after every this many steps; 0: never
    int stepsPerGame = 0;            // Escape after this many steps; 0: walk until the game ends
    bool loseSoldierFights = false;  // type nothing useful against a soldier, so the hero dies
    int flashingPolls = 200;         // polls the flashing screen runs before Escape
    std::uint32_t walkSeed = 1;      // the player's own choice of steps
  };

  explicit PlayerHost(Plan plan) : plan_(std::move(plan)), walk_(plan_.walkSeed) {}

  // The keys the player has given so far.
  std::size_t keysGiven() const { return keysGiven_; }
  // The player's own time since the start: each poll answered with no key takes 10 ms and each
  // key 150 ms, so a recording timed by it plays back at a watchable pace, the same every time.
  std::int64_t elapsedMs() const { return elapsedMs_; }

  void present(const Display&) override {}
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard&, int) override {}
  void beep() override {}
  TimeOfDay localTime() override { return plan_.clock; }

 private:
  // What the player types now, looking at the screen; empty to let the game go on.
  std::string decide(const std::string& screen, int cursorRow);
  std::string fightCommand(const std::string& screen) const;
  std::string nextStep();

  Plan plan_;
  std::deque<Key> typing_;
  std::size_t menuLine_ = 0;
  std::size_t newGameLine_ = 0;
  int idle_ = 0;
  int steps_ = 0;
  std::uint32_t walk_;
  std::size_t keysGiven_ = 0;
  long quietPolls_ = 0;
  std::int64_t elapsedMs_ = 0;  // polls in a row without a key, to tell a player stuck for good
};
