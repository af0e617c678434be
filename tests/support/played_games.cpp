// SPDX-License-Identifier: MIT
// The plans of the test player's whole games.
#include "support/played_games.h"

namespace {

// Sets just the clock and the main menu lines; every other field keeps its Plan default. Assigning
// the result to p therefore also clears what the game before had set.
PlayerHost::Plan plan(TimeOfDay clock, std::vector<std::string> menuLines) {
  PlayerHost::Plan p;
  p.clock = clock;
  p.menuLines = std::move(menuLines);
  return p;
}

std::vector<PlayedGame> makeGames() {
  std::vector<PlayedGame> out;
  PlayerHost::Plan p =
      plan({9, 30, 15, 20}, {"", "2", "3", "4", "1,2", "hazebun", "qZK", "imfizzo", "imroviveru"});
  p.flashingPolls = 300;
  out.push_back({"menus_and_codes",
                 p,
                 {"This feature has not yet been implemented.", "Redo from start", "M00!", "qZK",
                  "H41L Fizzo", "H41L Pel Varnsby", "tester!"}});
  p = plan({12, 0, 0, 50}, {"1"});
  p.newGameLines = {"2", "x"};
  // A save takes the place of a move but still counts as a step: with 60 steps, numbers 5, 10 and
  // so on to 60 type "s", which makes 12 saves and 48 moves before Escape.
  p.saveEvery = 5;
  p.stepsPerGame = 60;
  out.push_back(
      {"walk_save_and_escape",
       p,
       {"Multiplayer options have not yet been implemented.", "C O N C O U R S E", "tester!"}});
  p = plan({7, 45, 3, 0}, {"1", "1"});
  p.saveEvery = 9;
  // Against a soldier the player then types "x" until the hero dies; the second "1" in the menu
  // lines starts the next game.
  p.loseSoldierFights = true;
  out.push_back({"death_and_a_second_game",
                 p,
                 {"You found", "Phorpolian slave driver", "Phorpolian soldier", "You were killed!",
                  "Yippee!"}});
  p = plan({23, 59, 59, 99}, {"imfizzo", "1"});
  p.saveEvery = 13;
  p.walkSeed = 7;
  out.push_back({"mission",
                 p,
                 {"You found", "Phorpolian slave driver", "Phorpolian soldier",
                  "You got lots of stuff!", "the mission is complete!"}});
  p = plan({16, 20, 41, 7}, {"1", "1", "1", "1"});
  // The player lets 40 polls pass on the map and acts on the 41st.
  p.pollsBetweenSteps = 40;
  p.stepsPerGame = 1500;
  p.saveEvery = 50;
  p.walkSeed = 11;
  out.push_back(
      {"long_walk", p, {"Phorpolian slave driver", "Phorpolian soldier", "You found", "tester!"}});
  return out;
}

}  // namespace

// Built at the first call and kept until the program ends, so references stay valid. The replay
// tests pick games by index, 0 and 1, so new games belong at the end.
const std::vector<PlayedGame>& playedGames() {
  static const std::vector<PlayedGame> games = makeGames();
  return games;
}
