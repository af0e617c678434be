// SPDX-License-Identifier: MIT
// A started PC, a fresh record and a game folder for the tests of encounters and fights, and
// the draws each part of an encounter makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chosen_draws.h"
#include "console/console.h"
#include "encounter/encounter.h"
#include "explore/new_game.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "record/run.h"
#include "support/game_dir.h"
#include "support/start_machine.h"
#include "tiny_picture.h"

// The three draws of the encounter's entry, with the kind chosen.
inline std::vector<Draw> entryOf(int kind, int clips = -1, int shells = -1) {
  return {is(13, 0, kind), Draw{2, 0, clips}, Draw{4, 3, shells}};
}

// The draws of a turn after its action: the attack chance and kind, the two damages and the
// experience gain (-1: any result).
inline std::vector<Draw> slaveDriverTurn(int chance = -1, int kind = -1, int whip = -1,
                                         int laser = -1, int gain = -1) {
  return {Draw{3, 0, chance}, Draw{3, 0, kind}, Draw{4, 4, whip}, Draw{4, 10, laser},
          Draw{2, 2, gain}};
}
inline std::vector<Draw> soldierTurn(int chance = -1, int kind = -1, int spike = -1, int laser = -1,
                                     int gain = -1) {
  return {Draw{3, 0, chance}, Draw{3, 0, kind}, Draw{4, 10, spike}, Draw{4, 14, laser},
          Draw{2, 3, gain}};
}
constexpr int kNoAttack = 3;  // an attack chance of 3 lets the turn pass without an attack
constexpr int kLaser = 3;     // the attack kind of the laser

struct EncounterTest : ::testing::Test {
  GameDir dir;
  ScriptedHost host;

  void SetUp() override {
    restart(host);
    dir.write("end.bmp", tinyPicture());
  }

  // A new run on this host, its PC as a game leaves it for an encounter, and the record of a
  // new game.
  static void restart(ScriptedHost& on) {
    startMachine(on);
    pc().display.setMode(DisplayMode::Vga12);
    setUpGameState();
  }

  // Runs one encounter on the host's script; false when it was still waiting for the player
  // when the script ran out.
  bool play() {
    try {
      runEncounter();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // The screen as the key numbered i of the script was taken.
  std::string screenAt(std::size_t i) const { return host.screens().at(i).text(); }

  // The screen as it is now: where the program waits when the script has run out.
  static std::string screenNow() { return screenText(pc().display); }

  // The screens of the fight's turns, each as its "(?)" prompt came up, the one waiting for a
  // line when the script ran out included.
  std::vector<std::string> turns() const {
    std::vector<std::string> out;
    for (const auto& s : host.screens())
      if (s.text().ends_with("\n(?)\n")) out.push_back(s.text());
    if (screenNow().ends_with("\n(?)\n")) out.push_back(screenNow());
    return out;
  }
};

// The generator state n draws after the state s.
inline std::uint32_t stateAfter(std::uint32_t s, int n) {
  const std::uint32_t now = randomState();
  setRandomState(s);
  for (int i = 0; i < n; ++i) randomUnit();
  const std::uint32_t after = randomState();
  setRandomState(now);
  return after;
}
