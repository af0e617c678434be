// SPDX-License-Identifier: MIT
// The walk loop: one pass after another, each a roll, a key and the hero drawn.
#include "explore/walk_loop.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/random.h"
#include "encounter/encounter.h"
#include "explore/draw_map.h"
#include "explore/map_file.h"
#include "explore/save_game.h"
#include "record/run.h"

namespace {

constexpr int kEncounterScale = 13;
constexpr std::int16_t kEncounterHit = 4;
constexpr int kMapColumns = 80;
const std::string kSaveKey = "s";
const std::string kQuitKey = "\x1b";

struct StepKey {
  const char* key;
  int dx;
  int dy;
};
constexpr StepKey kStepKeys[] = {{"8", 0, -1}, {"2", 0, 1}, {"4", -1, 0}, {"6", 1, 0}};

std::optional<GameEnd> walkPass() {
  GameState& g = gameState();
  // The walk's own variables live on across passes and games (see WalkMemory).
  auto& [moved, encounterRoll, lastKey] = run().walk;
  // One draw on every pass, used or not.
  encounterRoll = roll(kEncounterScale, 0);
  if (moved && encounterRoll == kEncounterHit) {
    runEncounter();
    drawMap();
  }
  if (g.dead == 1) return GameEnd::died;

  // A reader hears where the hero stands, not the map's rows.
  nameScreen("The map", "The map: you are at row " + std::to_string(roundToInt(g.posY)) +
                            ", column " + std::to_string(roundToInt(g.posX)));
  lastKey = pollKey();
  if (lastKey == kSaveKey) saveGame();

  moved = false;
  g.prevX = g.posX;
  g.prevY = g.posY;
  for (const StepKey& step : kStepKeys) {
    if (lastKey != step.key) continue;
    g.posX += static_cast<float>(step.dx);
    g.posY += static_cast<float>(step.dy);
    moved = true;
  }
  // Tested on every pass, also when no step was taken.
  const int row = roundToInt(g.posY);
  const int col = roundToInt(g.posX);
  if (isWall(row, col) || !insideMapArea(row, col)) {
    g.posX = g.prevX;
    g.posY = g.prevY;
  }
  // The cell left is blanked on the screen only: a character of the map under the hero's trail
  // stays blank until the next full redraw.
  if (moved) {
    moveCursor(roundToInt(g.prevY), roundToInt(g.prevX));
    writeLine(" ");
  }
  moveCursor(roundToInt(g.posY), roundToInt(g.posX));
  writeLine("0");

  if (lastKey == kQuitKey) return GameEnd::quit;
  return std::nullopt;
}

}  // namespace

bool insideMapArea(int row, int col) {
  return row >= 1 && row <= MapRows::kCount && col >= 1 && col <= kMapColumns;
}

GameEnd runWalkLoop() {
  for (;;)
    if (const auto end = walkPass()) return *end;
}
