// SPDX-License-Identifier: MIT
// A game from its instructions to its end: the set-up of the record, the death and the game
// after it, and whole runs of the program.
#include <gtest/gtest.h>

#include "encounter/chosen_draws.h"
#include "encounter/tiny_picture.h"
#include "explore/map_file.h"
#include "explore/new_game.h"
#include "support/run_game.h"
#include "walk_fixture.h"

namespace {

const char* const kInstructions =
    "Make sure NumLock is lit, and use the\n"
    "keypad arrow keys to move.  Press\n"
    "Escape to quit or S to save your game.\n"
    "\n"
    "Push a key to continue.\n";

TEST_F(WalkTest, ANewGameShowsTheInstructionsThenTheMapAndSetsUpTheRecord) {
  gameState().hasShotgun = 1;
  gameState().shotgunShells = 9;
  gameState().experience = 77;
  gameState().dead = 1;
  gameState().health = -4;
  stateGiving(without(10, 13, 0, 4));
  host.type(" ").key("\x1b");
  ASSERT_EQ(runNewGame(), GameEnd::quit);
  EXPECT_EQ(host.screens().at(0).text(), kInstructions);
  // The first pass reads its key before it draws the hero.
  const auto& shown = host.screens().at(1).rows;
  for (std::size_t i = 0; i < 23; ++i) EXPECT_EQ(shown[i], smallRoom()[i]) << "row " << i + 1;
  EXPECT_EQ(cellAt(10, 20), '0');
  EXPECT_EQ(gameState().health, 100);
  EXPECT_EQ(gameState().pistolAmmo, 32);
  EXPECT_EQ(gameState().uziAmmo, 36);
  EXPECT_EQ(gameState().experience, 0);
  EXPECT_EQ(gameState().dead, 0);
  EXPECT_EQ(gameState().hasShotgun, 1) << "the shotgun is kept";
  EXPECT_EQ(gameState().shotgunShells, 9);
}

TEST_F(WalkTest, AMapRowLongerThanTheScreenPushesTheLaterRowsDown) {
  auto rows = smallRoom();
  rows[0] = std::string(81, '.');
  dir.write("test.bzm", mapFile(rows));
  stateGiving(without(10, 13, 0, 4));
  host.type(" ").key("8").key("\x1b");
  ASSERT_EQ(runNewGame(), GameEnd::quit);
  EXPECT_EQ(host.screens().at(1).rows[1], ".");
  EXPECT_EQ(host.screens().at(1).rows[9], std::string(22, '-')) << "map row 9 on screen row 10";
  // The wall test follows the map, not the screen: row 9 of the map holds the wall above.
  EXPECT_EQ(gameState().posY, 10.0f);
}

TEST_F(WalkTest, ALostFightEndsWithTheDeathScreenAndTheNextGameStartsAfresh) {
  // The first game: a step, and a soldier on the next pass. The hero types nothing useful and
  // the soldier wins, however many turns it takes; the keys left over are taken by the death
  // screen, the next game's instructions and its walk.
  gameState().hasShotgun = 1;
  gameState().shotgunShells = 9;
  stateGiving({any(13, 0), is(13, 0, 4), is(13, 0, 5), any(2, 0), any(4, 3)});
  host.type(" ").type("6").line("");
  for (int i = 0; i < 60; ++i) host.line("x");
  host.key("\x1b");
  ASSERT_EQ(runNewGame(), GameEnd::died);
  EXPECT_EQ(gameState().dead, 1);
  EXPECT_LE(gameState().health, 0);
  const auto& screens = host.screens();
  std::size_t death = 0;
  while (death < screens.size() &&
         screens[death].text() != "You were killed!\n\nPush a key to go to the main menu.\n")
    ++death;
  ASSERT_LT(death, screens.size()) << "the death screen was shown";
  EXPECT_NE(screens[death - 2].text().find("(?)"), std::string::npos)
      << "the last turn's prompt came just before";

  // The second game: the step of the lost fight still counts, so its first pass rolls for an
  // encounter, a health pack here.
  stateGiving(std::vector<Draw>{is(13, 0, 4), is(13, 0, 11), any(2, 0), any(4, 3)} +
              without(130, 13, 0, 4));
  ASSERT_EQ(runNewGame(), GameEnd::quit);
  bool found = false;
  for (std::size_t i = death; i < screens.size(); ++i)
    found = found || screens[i].text() == "You found a health pack.\n";
  EXPECT_TRUE(found) << "an encounter on the first pass";
  EXPECT_EQ(gameState().health, 100);
  EXPECT_EQ(gameState().pistolAmmo, 32);
  EXPECT_EQ(gameState().uziAmmo, 36);
  EXPECT_EQ(gameState().experience, 0);
  EXPECT_EQ(gameState().dead, 0);
  EXPECT_EQ(gameState().hasShotgun, 1);
  EXPECT_EQ(gameState().shotgunShells, 9);
}

// The whole program with the scripted host: its clock seeds the generator, so each run is the
// same. These runs start at a time whose first passes roll no 4.
TimeOfDay quietClock(int passes) {
  ScriptedHost scratch;  // a run of its own for each time tried: its dice as at program start
  for (int hundredths = 0; hundredths < 100; ++hundredths) {
    const TimeOfDay time{12, 0, 0, hundredths};
    Run::start(scratch);
    seedRandomFrom(time);
    bool quiet = true;
    for (int i = 0; i < passes; ++i) quiet = quiet && roll(13, 0) != 4;
    if (quiet) return time;
  }
  throw std::runtime_error("no quiet start in the first second of noon");
}

struct ProgramTest : ::testing::Test {
  GameDir dir;
  void SetUp() override { copyGameFilesWithPictures(dir); }
};

TEST_F(ProgramTest, AWalkASaveAndEscapeToTheFarewell) {
  ScriptedHost host(quietClock(12));
  passStartUp(host).line("1").line("1").type(" ").type("6688s").key("\x1b");
  const GameRun run = runGame(host);
  EXPECT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.end.status, 0);
  EXPECT_EQ(host.keysLeft(), 0u);
  EXPECT_TRUE(host.finalScreen().text().starts_with(
      "Brax Zapov Tardivent\n\nPlease see the enclosed readme"))
      << host.finalScreen().text();
  // Right two from column 20 of the shipped map into the doorway, up one; the wall of the
  // landing pad stops the second step up.
  EXPECT_EQ(dir.read("save.bzs"),
            " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 22 \r\n 9 \r\n 22 \r\n 9 \r\n");
}

struct StopCase {
  const char* name;
  const char* map;  // nullptr: no map file
  const char* message;
};

TEST_F(ProgramTest, AMapFileThatCannotBeReadIsAFatalStop) {
  const std::vector<StopCase> cases = {
      {"no map file", nullptr, "File not found"},
      {"a map file of line feeds only", "+--+\n|  |\n+--+\n", "Input past end of file"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.path() / "test.bzm");
    if (c.map != nullptr) dir.write("test.bzm", c.map);
    ScriptedHost host;
    passStartUp(host).line("1").line("1").type(" ").type(" ");
    const GameRun run = runGame(host);
    EXPECT_FALSE(run.scriptRanOut);
    const std::string& stop = host.screens().back().text();
    EXPECT_TRUE(stop.starts_with(kInstructions + std::string("\n") + c.message +
                                 " in module BZTRD    at address "))
        << stop;
    EXPECT_FALSE(c.map == nullptr && dir.exists("test.bzm")) << "no map file is made";
  }
}

}  // namespace
