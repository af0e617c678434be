// SPDX-License-Identifier: MIT
// One game from the instructions screen to its end.
#include "explore/new_game.h"

#include "console/console.h"
#include "explore/death_screen.h"
#include "explore/draw_map.h"
#include "explore/map_file.h"
#include "explore/save_game.h"
#include "explore/walk_loop.h"
#include "record/run.h"

namespace {
constexpr std::int16_t kStartPistolAmmo = 32;
constexpr std::int16_t kStartUziAmmo = 36;
}  // namespace

void setUpGameState() {
  GameState& g = gameState();
  g.health = kFullHealth;
  g.pistolAmmo = kStartPistolAmmo;
  g.uziAmmo = kStartUziAmmo;
  g.experience = 0;
  g.dead = 0;
}

void showInstructions() {
  clearScreen();
  writeLine("Make sure NumLock is lit, and use the");
  writeLine("keypad arrow keys to move.  Press");
  writeLine("Escape to quit or S to save your game.");
  writeLine("");
  writeLine("Push a key to continue.");
  waitForKey();
}

namespace {

// The walk of a game whose record is set up and whose map is drawn, to its end.
GameEnd walkToTheEnd() {
  const GameEnd end = runWalkLoop();
  if (end == GameEnd::died) showDeathScreen();
  return end;
}

}  // namespace

GameEnd runNewGame() {
  showInstructions();
  loadMap();
  clearScreen();
  // The shotgun and its shells carry over from a game that ended in a death.
  setUpGameState();
  drawMap();
  // The hero is not drawn yet; the first pass draws it.
  gameState().posX = kStartX;
  gameState().posY = kStartY;
  return walkToTheEnd();
}

GameEnd runSavedGame(const GameState& saved) {
  loadMap();
  clearScreen();
  setUpGameState();
  GameState& g = gameState();
  for (const auto count : kSavedCounts) g.*count = saved.*count;
  for (const auto position : kSavedPositions) g.*position = saved.*position;
  drawMap();
  return walkToTheEnd();
}
