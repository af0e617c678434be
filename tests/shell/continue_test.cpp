// SPDX-License-Identifier: MIT
// Continuing a saved game: the walk begins from the save after the start-up pictures, a save
// saved again at once is the very same file, and a save that cannot be continued is refused
// with one line before anything is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/save_link.h"
#include "platform/session/session.h"
#include "shell/shell.h"
#include "support/game_dir.h"
#include "support/run_game.h"

namespace {

// A save as the game writes it: the hero at column 30, row 4 of the shipped map, with saved
// counts a new game does not have and a previous cell beside it.
const std::string kSave =
    " 57 \r\n 42 \r\n 7 \r\n-6 \r\n 1 \r\n 3 \r\n 30 \r\n 4 \r\n 29 \r\n 4 \r\n";

// A save of a new game on the start cell with line `number` (from 1) made `text`.
std::string saveWithLine(int number, const std::string& text) {
  const char* lines[] = {" 100 ", " 0 ",  " 32 ", " 36 ", " 0 ",
                         " 0 ",   " 20 ", " 10 ", " 20 ", " 10 "};
  std::string save;
  for (int i = 1; i <= 10; ++i) save += (i == number ? text : lines[i - 1]) + std::string("\r\n");
  return save;
}

struct Continue : ::testing::Test {
  GameDir dir;
  ScriptedHost host;
  void SetUp() override { dir.copyGameFiles(); }

  // The save checked as `bztrd --continue` checks it before the run: the refusal, if any.
  std::string refusalOf(const std::string& save) {
    dir.write("save.bzs", save);
    GameState saved;
    std::string bytes;
    return checkSaveToContinue(host, {dir.path().string(), {}}, saved, bytes);
  }

  // The whole program continuing the save in the folder, on the host's script.
  GameRun continueSave() {
    GameState saved;
    std::string bytes;
    const std::string refusal = checkSaveToContinue(host, {}, saved, bytes);
    EXPECT_EQ(refusal, "");
    return runGame(host, {.continued = saved});
  }
};

TEST_F(Continue, TheWalkBeginsAtTheSavedCellAfterThePictures) {
  dir.write("save.bzs", kSave);
  // The two pictures, a pass on the map that draws the hero, then Escape.
  passStartUp(host).idle(2).key("\x1b");
  const GameRun run = continueSave();
  EXPECT_FALSE(run.scriptRanOut);
  EXPECT_EQ(run.end.status, 0);
  ASSERT_EQ(host.screens().size(), 3u);
  // The screen as the Escape was taken: the map with the hero drawn at the saved cell.
  const ScriptedHost::Screen& map = host.screens()[2];
  EXPECT_EQ(map.rows[0].substr(0, 22), "+--------------------+");
  EXPECT_EQ(map.rows[3][29], '0');
  EXPECT_EQ(host.finalScreen().text().substr(0, 20), "Brax Zapov Tardivent");
}

TEST_F(Continue, SavedAndSavedAgainAtOnceIsTheVerySameFile) {
  for (const std::string& save :
       {kSave,
        // A save of a new game's first pass, before any step: no previous cell yet.
        std::string(" 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 0 \r\n 0 \r\n"),
        // Counts at the 16-bit limits, a hero at the map's last column.
        std::string("-32768 \r\n 32767 \r\n 0 \r\n-12 \r\n 7 \r\n 32767 \r\n 79 \r\n 4 \r\n "
                    "78 \r\n 4 \r\n")}) {
    SCOPED_TRACE(save);
    dir.write("save.bzs", save);
    ScriptedHost again;
    passStartUp(again).type("s").key("\x1b");
    GameState saved;
    std::string bytes;
    ASSERT_EQ(checkSaveToContinue(again, {}, saved, bytes), "");
    EXPECT_EQ(bytes, save);
    const GameRun run = runGame(again, {.continued = saved});
    EXPECT_FALSE(run.scriptRanOut);
    EXPECT_EQ(dir.read("save.bzs"), save);
  }
}

// A map with a wall under the start cell: the hero of a new game stands on it all the same, and
// his save there is continued as any other.
TEST_F(Continue, ASaveOnTheStartCellIsContinuedOverAWallThere) {
  std::string map = dir.read("test.bzm");
  std::size_t rowStart = 0;
  for (int row = 1; row < 10; ++row) rowStart = map.find('\n', rowStart) + 1;
  map[rowStart + 19] = '|';  // row 10, column 20
  dir.write("test.bzm", map);
  // The new game of the main menu, its instructions, a save on the start cell, Escape.
  passStartUp(host).line("1").line("1").type(" ").type("s").key("\x1b");
  EXPECT_FALSE(runGame(host).scriptRanOut);
  const std::string saved = dir.read("save.bzs");
  ASSERT_TRUE(saved.ends_with(" 20 \r\n 10 \r\n 0 \r\n 0 \r\n")) << saved;
  ScriptedHost again;
  passStartUp(again).type("s").key("\x1b");
  GameState state;
  std::string bytes;
  ASSERT_EQ(checkSaveToContinue(again, {}, state, bytes), "");
  EXPECT_FALSE(runGame(again, {.continued = state}).scriptRanOut);
  EXPECT_EQ(dir.read("save.bzs"), saved);
  // Another wall of that map is still refused.
  dir.write("save.bzs", saveWithLine(8, " 1 "));
  EXPECT_EQ(refusalOf(dir.read("save.bzs")),
            "cannot continue the saved game " + (dir.path() / "save.bzs").string() +
                ": lines 7 and 8: the hero's cell, column 20 and row 1, is a wall");
}

TEST_F(Continue, AContinuedGameTakesTheSavedRecordIntoTheFights) {
  dir.write("save.bzs", kSave);
  // Walk until a fight's status block shows, then run out of keys there.
  passStartUp(host);
  for (int i = 0; i < 200; ++i) host.type(i % 2 == 0 ? "6" : "4");
  const GameRun run = continueSave();
  ASSERT_TRUE(run.scriptRanOut);
  for (const ScriptedHost::Screen& screen : host.frames()) {
    const std::string text = screen.text();
    if (text.find("-=- Brax -=-") == std::string::npos) continue;
    // The first status block: the saved counts, the shotgun owned.
    EXPECT_NE(text.find("\nExperience:  42\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(P)istol:  7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(U)zi: -6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n(S)hotgun ammo:  3\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("ber-(I)tems!"), std::string::npos) << "Überman mode is off";
    return;
  }
  ADD_FAILURE() << "no fight came in this walk";
}

TEST_F(Continue, ASaveThatCannotBeContinuedIsRefusedWithOneLineAndNothingShown) {
  const std::string path = (dir.path() / "save.bzs").string();
  const std::string counts = " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n";
  const std::string whole =
      " is not a whole number as the game writes one, such as ' 100 ' or '-5 '";
  const std::string single = " is not a number as the game writes one, such as ' 20 ' or ' 12.5 '";
  const struct {
    const char* name;
    std::string save;
    std::string why;
  } cases[] = {
      {"an empty file", "", "the file is empty; a save has ten lines"},
      {"a short file", counts + " 20 \r\n",
       "line 8: missing: the save ends after 7 lines, where a save has ten"},
      {"one line", " 100 \r\n",
       "line 2: missing: the save ends after 1 line, where a save has ten"},
      {"a bad whole number", saveWithLine(3, " 3x2 "), "line 3: ' 3x2 '" + whole},
      {"a whole number without its blanks", saveWithLine(1, "100"), "line 1: '100'" + whole},
      {"a count beyond 16 bits", saveWithLine(1, " 40000 "), "line 1: ' 40000 '" + whole},
      {"a leading zero", saveWithLine(2, " 07 "), "line 2: ' 07 '" + whole},
      {"a control character", saveWithLine(4, " 3\x1b "), "line 4: ' 3\\x1b '" + whole},
      {"a bad position", saveWithLine(8, " 1e1 "), "line 8: ' 1e1 '" + single},
      {"a wall", counts + " 1 \r\n 2 \r\n 1 \r\n 2 \r\n",
       "lines 7 and 8: the hero's cell, column 1 and row 2, is a wall"},
      // Row 22, column 2 is floor: a cell looked up the wrong way round is not refused.
      {"a wall off the diagonal", counts + " 22 \r\n 2 \r\n 22 \r\n 2 \r\n",
       "lines 7 and 8: the hero's cell, column 22 and row 2, is a wall"},
      // Row 10 column 8 is a wall, row 8 column 10 floor: the column and the row are not swapped.
      {"a wall where column and row differ", counts + " 8 \r\n 10 \r\n 8 \r\n 10 \r\n",
       "lines 7 and 8: the hero's cell, column 8 and row 10, is a wall"},
      {"outside the map", saveWithLine(8, " 24 "),
       "lines 7 and 8: the hero's cell, column 20 and row 24, lies outside the map"},
      {"far outside the map", saveWithLine(8, "-1E+30 "),
       "lines 7 and 8: the hero's cell, column 20 and row -1E+30, lies outside the map"},
      {"more than ten lines", saveWithLine(0, "") + " 0 \r\n",
       "line 11: more than the ten lines of a save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host = ScriptedHost{};
    EXPECT_EQ(refusalOf(c.save), "cannot continue the saved game " + path + ": " + c.why);
    EXPECT_TRUE(host.frames().empty());
  }
}

// A continued run recorded and played back, as `bztrd --continue --record` and `bztrd --replay
// --check` do: the recording keeps the save, and the playback starts from it and shows the same
// screens, with no save file in the folder.
TEST_F(Continue, ARecordedContinuedRunReplaysExactly) {
  dir.write("save.bzs", kSave);
  passStartUp(host).idle(3).type("66").idle(3).type("s").key("\x1b");
  GameState saved;
  std::string bytes;
  ASSERT_EQ(checkSaveToContinue(host, {}, saved, bytes), "");
  SessionOptions recording;
  recording.record = "continued.bzr";
  recording.writeScreens = "continued.screens";
  recording.program = "bztrd test";
  recording.save = bytes;
  Session recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(recording, error)) << error;
  const RunEnd recorded =
      recorder.finish(runProgram(host, {.session = &recorder, .continued = saved}));
  EXPECT_EQ(recorded.status, 0) << recorded.report;
  const std::string savedAgain = dir.read("save.bzs");
  ASSERT_NE(dir.read("continued.bzr").find("\nsave "), std::string::npos);

  std::filesystem::remove(dir.path() / "save.bzs");
  SessionOptions playback;
  playback.replay = "continued.bzr";
  playback.check = "continued.screens";
  playback.speed = 0;
  playback.exitAtEnd = true;
  Session player;
  ASSERT_TRUE(player.open(playback, error)) << error;
  ASSERT_TRUE(player.startingSave());
  ScriptedHost quiet;
  GameState kept;
  ASSERT_EQ(checkKeptSave(quiet, {}, *player.startingSave(), kept), "");
  const RunEnd replayed = player.finish(runProgram(quiet, {.session = &player, .continued = kept}));
  EXPECT_EQ(replayed.status, 0) << replayed.report;
  EXPECT_EQ(dir.read("save.bzs"), savedAgain);
}

TEST_F(Continue, NoSaveIsRefusedWithTheGamesMessage) {
  GameState saved;
  std::string bytes;
  EXPECT_EQ(
      checkSaveToContinue(host, {dir.path().string(), {}}, saved, bytes),
      "cannot continue the saved game " + (dir.path() / "save.bzs").string() + ": File not found");
}

TEST_F(Continue, ASaveFromALinkOrAFileIsCheckedAsTheSaveFileIs) {
  // The player's own save stands in the way of nothing: it is not read.
  dir.write("save.bzs", "not a save");
  dir.write("other.bzs", kSave);
  const std::string wall = saveWithLine(7, " 1 ");
  const std::string other = (dir.path() / "other.bzs").string();
  const struct {
    const char* name;
    std::string from;
    std::string refusal;
  } cases[] = {
      {"a link", saveLink("https://bztrd.example.org/", kSave), ""},
      {"a file", other, ""},
      {"a link to a save on a wall", saveLink("p", wall),
       "cannot continue the saved game in the link: lines 7 and 8: the hero's cell, column 1 and "
       "row 10, is a wall"},
      {"a link with no base64url", "p#save=I*",
       "cannot continue the saved game in the link: the save after '#save=' is not in base64url: "
       "it holds a character other than A-Z, a-z, 0-9, - and _"},
      {"a link longer than any save", saveLink("p", std::string(2000, ' ')),
       "cannot continue the saved game in the link: longer than any save"},
      {"a missing file", other + "x",
       "cannot continue the saved game " + other + "x: File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState saved;
    std::string bytes;
    EXPECT_EQ(checkSaveToContinue(host, {dir.path().string(), {}}, saved, bytes, c.from),
              c.refusal);
    if (!c.refusal.empty()) continue;
    EXPECT_EQ(bytes, kSave);
    EXPECT_EQ(saved.health, 57);
    EXPECT_EQ(saved.uziAmmo, -6);
    EXPECT_EQ(saved.posX, 30);
    EXPECT_EQ(saved.posY, 4);
  }
  EXPECT_TRUE(host.frames().empty());
}

TEST_F(Continue, ASaveWithLineFeedsAloneIsContinued) {
  std::string save = kSave;
  for (std::size_t at; (at = save.find('\r')) != std::string::npos;) save.erase(at, 1);
  EXPECT_EQ(refusalOf(save), "");
}

}  // namespace
