// SPDX-License-Identifier: MIT
// The walk passes: steps, walls, the trail, the keys that do nothing, the map's edge and the
// encounter roll.
#include <gtest/gtest.h>

#include "encounter/chosen_draws.h"
#include "explore/map_file.h"
#include "explore/new_game.h"
#include "platform/pc/keyboard.h"
#include "walk_fixture.h"

namespace {

// Plays whole scripted games through runNewGame() and checks where the hero ends, what the screen
// shows and when an encounter comes. A test first has a started run and a map on disk, then picks
// a random state by the draws it must give, and queues its keys before the game runs. The keys
// open with a space for the instructions and close with Escape, which ends the game as a quit.
// Draws and keys have to agree pass by pass, since a pass rolls before it reads its key. The
// longest walk here presses 62 step keys, so 100 quiet passes outlast it.
constexpr int kNoEncounter = 100;  // passes made without the roll of 4 in the quiet tests

// Rows and columns count from 1, as on the screen, while the map's vectors and strings count from
// 0: cell (10, 20) is rows[9][19].
struct Cell {
  int row;
  int col;
  char shown;
};

struct WalkCase {
  const char* name;
  std::vector<std::string> map;
  std::vector<std::string> keys;  // pressed one per pass, after the instructions' key
  int posX;
  int posY;
  std::vector<Cell> cells;  // screen cells when the game has ended
  CursorKeys cursorKeys = CursorKeys::walk;
};

// The edge cases ask for two presses more than the way is long, so that the edge itself is tested.
// From column 20, 19 steps left reach column 1 and the case presses 21; to the right, 60 reach
// column 80 and it presses 62.
std::vector<std::string> repeat(int n, const std::string& key) {
  return std::vector<std::string>(static_cast<std::size_t>(n), key);
}

// A map with no walls at all: only the edge of the map area stops the hero.
std::vector<std::string> openFloor() { return std::vector<std::string>(23, ""); }

// The start cell holds a wall.
std::vector<std::string> startOnWall() {
  auto rows = smallRoom();
  // Row 10, column 20 counted from 1, the cell where the hero starts.
  rows[9][19] = '|';
  return rows;
}

TEST_F(WalkTest, PassesMoveTheHeroAndDrawIt) {
  const std::vector<WalkCase> cases = {
      {"no key: the hero is drawn on the start cell", smallRoom(), {}, 20, 10, {{10, 20, '0'}}},
      {"8, 2, 4 and 6 step; the cell left is blanked",
       smallRoom(),
       {"4", "4", "6"},
       19,
       10,
       {{10, 19, '0'}, {10, 18, ' '}, {10, 20, ' '}}},
      {"a wall stops the step and the hero is drawn again in place",
       smallRoom(),
       {"8", "2"},
       20,
       10,
       {{10, 20, '0'}, {9, 20, '-'}, {11, 20, '-'}}},
      {"the trail blanks a floor character on the screen",
       smallRoom(),
       {"6", "4"},
       20,
       10,
       {{10, 21, ' '}, {10, 20, '0'}}},
      {"the wall beyond the floor character stops the hero",
       smallRoom(),
       {"6", "6", "6"},
       21,
       10,
       {{10, 21, '0'}, {10, 22, '|'}}},
      {"\"S\" and other keys do nothing",
       smallRoom(),
       {"S", "x", "5", "\r", " "},
       20,
       10,
       {{10, 20, '0'}}},
      {"the PC's extended keys do nothing, keypad arrows included (--keys=pc)",
       openFloor(),
       {keys::kLeft, keys::kUp, keys::kUp, keys::kHome, keys::function(1)},
       20,
       10,
       {{10, 20, '0'}},
       CursorKeys::pc},
      {"the arrow keys step as the keypad's 4, 8 and 2 with Num Lock lit",
       openFloor(),
       {keys::kLeft, keys::kUp, keys::kUp, keys::kDown, keys::kHome, keys::function(1)},
       19,
       9,
       {{9, 19, '0'}, {10, 20, ' '}}},
      {"the right arrow steps as 6 does, and a wall stops it",
       smallRoom(),
       {keys::kRight, keys::kRight, keys::kRight},
       21,
       10,
       {{10, 21, '0'}, {10, 22, '|'}}},
      {"the hero is drawn over a wall on the start cell",
       startOnWall(),
       {},
       20,
       10,
       {{10, 20, '0'}}},
      {"the first step off a wall start cell leaves it, blanked",
       startOnWall(),
       {"4"},
       19,
       10,
       {{10, 19, '0'}, {10, 20, ' '}}},
      {"a cell past the end of a short row is open floor",
       smallRoom(),
       {"6", "6", "2"},
       21,
       10,
       {{10, 21, '0'}}},
      {"the left edge stops the hero at column 1",
       openFloor(),
       repeat(21, "4"),
       1,
       10,
       {{10, 1, '0'}}},
      {"the top edge stops the hero at row 1", openFloor(), repeat(11, "8"), 20, 1, {{1, 20, '0'}}},
      {"the bottom edge stops the hero at row 23",
       openFloor(),
       repeat(15, "2"),
       20,
       23,
       {{23, 20, '0'}, {24, 20, ' '}}},
      {"the right edge stops the hero at column 80",
       openFloor(),
       repeat(62, "6"),
       80,
       10,
       {{10, 80, '0'}, {11, 1, ' '}}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost walk;
    // A new run for each case, so that position, screen and keys do not carry over from the one
    // before. The key setting below belongs to the PC started here and has to come after it.
    startGame(walk);
    pc().cursorKeys = c.cursorKeys;
    // Replaces the map that SetUp or the previous case wrote; the folder is shared by all cases of
    // the test.
    dir.write("test.bzm", mapFile(c.map));
    stateGiving(without(kNoEncounter, 13, 0, 4));
    walk.type(" ");
    for (const std::string& key : c.keys) walk.key(key);
    walk.key("\x1b");
    // A failed ASSERT leaves the whole test, so the cases after it do not run.
    ASSERT_EQ(runNewGame(), GameEnd::quit);
    EXPECT_EQ(gameState().posX, static_cast<float>(c.posX));
    EXPECT_EQ(gameState().posY, static_cast<float>(c.posY));
    for (const Cell& cell : c.cells)
      EXPECT_EQ(cellAt(cell.row, cell.col), cell.shown) << cell.row << "," << cell.col;
    // Nothing scrolled: the map is where it was drawn.
    if (c.map == smallRoom()) {
      // Index 8 is screen row 9, the wall above the start cell. Had the screen scrolled up one
      // line, row 10 would stand here instead.
      EXPECT_EQ(rows()[8], std::string(22, '-'));
    }
  }
}

TEST_F(WalkTest, TheTrailKeepsTheMapAndTheNextRedrawBringsItBack) {
  // Step onto the "*", back, and into the wall above; the pass after that rolls 4 and an
  // encounter (a health pack) runs, after which the map is drawn again.
  stateGiving(without(3, 13, 0, 4) +
              std::vector<Draw>{is(13, 0, 4), is(13, 0, 11), any(2, 0), any(4, 3)} +
              without(kNoEncounter, 13, 0, 4));
  // The 6, 4 and 8 use up the three quiet passes, the fourth pass rolls the 4, and the empty line
  // answers the find before Escape ends the walk.
  host.type(" ").type("648").line("").key("\x1b");
  ASSERT_EQ(runNewGame(), GameEnd::quit);
  // Columns 20 and 21 of row 10: the hero back on the start cell, and a blank where the floor
  // character was.
  EXPECT_EQ(host.screens()[3].rows[9].substr(19, 2), "0 ") << "the trail before the encounter";
  EXPECT_EQ(host.screens()[4].text(), "You found a health pack.\n");
  // The row is counted from 1 but the string from 0, so this is column 21. The trail blanked the
  // screen alone; the map still holds the character for the redraw.
  EXPECT_EQ(mapRows().row(10)[20], '*');
  EXPECT_EQ(cellAt(10, 21), '*') << "the redraw brought the floor character back";
  EXPECT_EQ(cellAt(10, 20), '0');
}

// The draws cover the passes of interest, and quiet ones are added behind them. The flag decides
// both whether a find is expected and whether its line is answered.
struct EncounterCase {
  const char* name;
  std::vector<std::string> keys;
  std::vector<Draw> draws;
  bool encounter;
};

TEST_F(WalkTest, TheEncounterRollFollowsAStep) {
  // The draws that follow a hit: the 11 makes the find a health pack, and the other two may have
  // any value, as no check here depends on them.
  const std::vector<Draw> healthPack = {is(13, 0, 11), any(2, 0), any(4, 3)};
  const std::vector<EncounterCase> cases = {
      {"the first pass of the first game cannot bring an encounter", {}, {is(13, 0, 4)}, false},
      {"a pass without a step cannot bring one", {"x"}, {any(13, 0), is(13, 0, 4)}, false},
      {"the pass after a step can",
       {"4"},
       std::vector<Draw>{isNot(13, 0, 4), is(13, 0, 4)} + healthPack,
       true},
      {"a step stopped by a wall counts as a step",
       {"8"},
       std::vector<Draw>{isNot(13, 0, 4), is(13, 0, 4)} + healthPack,
       true},
      {"the roll of 4 is the only hit",
       {"4", "6"},
       {isNot(13, 0, 4), is(13, 0, 3), is(13, 0, 5)},
       false},
  };
  for (const EncounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost walk;
    startGame(walk);
    // The quiet draws behind the case's own keep later passes, such as the one that reads Escape,
    // from bringing a second encounter.
    stateGiving(c.draws + without(kNoEncounter, 13, 0, 4));
    walk.type(" ");
    for (const std::string& key : c.keys) walk.key(key);
    // The find waits for a line, so without this one it would take the Escape meant for the walk.
    if (c.encounter) walk.line("");
    walk.key("\x1b");
    ASSERT_EQ(runNewGame(), GameEnd::quit);
    bool found = false;
    // Looks through all the screens of the game, because the map is drawn again after the find and
    // the last screen no longer shows its text.
    for (const auto& screen : walk.screens())
      found = found || screen.text() == "You found a health pack.\n";
    EXPECT_EQ(found, c.encounter);
    // Every scripted key was read, so the game did not end before the passes the case is about.
    EXPECT_EQ(walk.keysLeft(), 0u);
  }
}

TEST_F(WalkTest, AKeyPressedRightAfterAStepIsReadAfterTheEncounter) {
  // The pass after the step rolls before it polls: the encounter comes first, and the find's
  // line takes the next keys, the 6 included.
  stateGiving(std::vector<Draw>{any(13, 0), is(13, 0, 4), is(13, 0, 7), is(2, 0, 1), any(4, 3)} +
              without(kNoEncounter, 13, 0, 4));
  // The first pass reads the 4 and steps to column 19; the find then takes the 6 and the Enter,
  // and Escape is left for the walk.
  host.type(" ").type("4").type("6\r").key("\x1b");
  ASSERT_EQ(runNewGame(), GameEnd::quit);
  // Read as a step, the 6 would have brought the hero back to column 20.
  EXPECT_EQ(gameState().posX, 19.0f) << "the 6 went into the find's line";
  // The find adds 12 rounds to the 32 at the start, which shows that the encounter did run.
  EXPECT_EQ(gameState().pistolAmmo, 32 + 12);
}

}  // namespace
