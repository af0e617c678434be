// SPDX-License-Identifier: MIT
// The whole games the test player plays for the recordings: the round-trip tests play them, and
// tests/replays holds their recordings and screens, made by make_replays.
#pragma once

#include <string>
#include <vector>

#include "support/player_host.h"

struct PlayedGame {
  std::string name;
  PlayerHost::Plan plan;
  std::vector<std::string> seen;  // texts that must appear on the screens of the game
};

// Menus and hidden codes; a walk with saves ended by Escape; a death and a second game; the
// mission played to its end; a long walk with many fights (for the replay benchmark).
const std::vector<PlayedGame>& playedGames();
