// SPDX-License-Identifier: MIT
// Whole-program transcripts of the shell: the menus, the notices, the hidden codes, the farewell.
#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "record/run.h"
#include "support/game_dir.h"
#include "support/run_game.h"

namespace {

const char* const kMainMenu =
    "-=- Brax Zapov Tardivent -=-\n"
    "\n"
    "1) New game\n"
    "2) Load game\n"
    "3) Options\n"
    "4) Help/ordering info\n"
    "5) Exit\n";

const char* const kFarewell =
    "Brax Zapov Tardivent\n"
    "\n"
    "Please see the enclosed readme for editing info\n"
    "and a DISCLAIMER.\n"
    "\n"
    "Features coming sometime:\n"
    " - A story\n"
    " - More maps\n"
    " - Enemies\n"
    " - Doors\n"
    " - Things to kill you\n"
    " - Stuff not yet implemented\n"
    " - Some other things\n"
    "\n"
    "For updates, check out an index.html site near you.\n"
    "\n"
    "tester!\n";

const char* const kNotImplemented =
    "This feature has not yet been implemented.  It\n"
    "may be available in a future release, coming soon\n"
    "to a spoofer-run site near you.\n"
    "\n"
    "Press a key to return.\n";

const char* const kNewGameMenu =
    "-=- New Game -=-\n"
    "1) Single player\n"
    "2) Multiplayer\n";

const char* const kMultiplayer =
    "Multiplayer options have not yet been implemented.\n"
    "However, a demo of the multiplayer feature will be\n"
    "viewable in the next release, coming soon to a\n"
    "spoofer-run site near you.\n"
    "\n"
    "Press a key to return.\n";

struct Shell : ::testing::Test {
  GameDir dir;
  ScriptedHost host;
  void SetUp() override {
    dir.copyGameFiles();
    passStartUp(host);
  }
  // The screen when the program took the key number i of the script (from 0).
  std::string screen(std::size_t i) { return host.screens().at(i).text(); }
  GameRun run() {
    GameRun r = runGame(host);
    EXPECT_FALSE(r.scriptRanOut);
    return r;
  }
};

TEST_F(Shell, MainMenuThenExitShowsTheFarewellAndEndsAtOnce) {
  host.line("5");
  const GameRun r = run();
  EXPECT_EQ(screen(2), kMainMenu);
  EXPECT_EQ(screen(3), std::string(kMainMenu) + "\n5\n");  // typing starts in column 1 of row 9
  EXPECT_EQ(host.finalScreen().text(), kFarewell);
  EXPECT_EQ(r.end.status, 0);
  EXPECT_EQ(r.end.report, "");
  EXPECT_EQ(pc().display.mode(), DisplayMode::Text);
  EXPECT_EQ(pc().display.textColour(), 7);
}

TEST_F(Shell, TheThreeMissingFeaturesShowTheSameNotice) {
  host.line("2").type("k").line("3").type("k").line("4").key(keys::kLeft).line("5");
  run();
  for (std::size_t notice : {4u, 7u, 10u}) {
    EXPECT_EQ(screen(notice), kNotImplemented);
    EXPECT_EQ(screen(notice + 1), kMainMenu);
  }
}

TEST_F(Shell, ChoicesMatchExactlyAfterBlanksAreRemoved) {
  // Each of these shows the menu again; "  5  " then ends the run.
  host.line("").line("05").line("5.").line("five").line("Imfizzo").line("im fizzo").line("  5  ");
  const GameRun r = run();
  EXPECT_EQ(host.finalScreen().text(), kFarewell);
  EXPECT_EQ(r.end.status, 0);
  EXPECT_FALSE(gameState().ubermanMode);
}

TEST_F(Shell, ACommaIsRefusedBelowTheLineWithoutRedrawingTheMenu) {
  host.line("1,2").line("5");
  run();
  EXPECT_EQ(screen(6), std::string(kMainMenu) + "\n1,2\n\nRedo from start\n");
}

TEST_F(Shell, NewGameMenuLoopsAndMultiplayerReturnsToIt) {
  host.line("1").line("2").type("k").line("3").line("Single player").line("");
  // Only a game leads out of the new game menu, so the script runs out in it.
  EXPECT_TRUE(runGame(host).scriptRanOut);
  EXPECT_EQ(screen(4), kNewGameMenu);
  EXPECT_EQ(screen(5), std::string(kNewGameMenu) + "2\n");
  EXPECT_EQ(screen(6), kMultiplayer);
  EXPECT_EQ(screen(7), kNewGameMenu);
  EXPECT_EQ(screen(9), kNewGameMenu);
  EXPECT_EQ(host.screens().back().text(), kNewGameMenu);
}

TEST_F(Shell, GreetingTurnsOnUbermanModeInItsColour) {
  host.line("  imfizzo  ").type("k").line("imroviveru").type("k").line("5");
  run();
  EXPECT_EQ(screen(14),
            "H41L Fizzo, J00 0WN!\n"
            "4CTU4LLY, J00 PR0B4BLY D0N'T, BUT H41L\n"
            "JU5T F0R TH3 H3CK 0F 1T!  H3R3, H4V3\n"
            "\xc3\x9c"
            "B3RM4N M0D3. :)\n"
            "\n"
            "PU5H 4 K3Y B3C4U53 J00R L337!\n");
  EXPECT_EQ(screen(15), kMainMenu);
  EXPECT_EQ(host.screens().at(26).rows[0], "H41L Pel Varnsby, J00 0WN!");
  EXPECT_TRUE(gameState().ubermanMode);
}

TEST_F(Shell, TheCowWaitsForAKey) {
  host.line("hazebun").key(keys::function(1)).line("5");
  run();
  const auto& rows = host.screens().at(10).rows;
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(rows[2], "       ____________________| 0 0 |  |  M00!  |");
  EXPECT_EQ(rows[9], "       /\\ /\\           /\\ /\\");
  EXPECT_EQ(screen(11), kMainMenu);
  EXPECT_FALSE(gameState().ubermanMode);
}

TEST_F(Shell, FlashingScreenRunsUntilEscapeThenTheMenuIsInColourSeven) {
  host.line("qZK").idle(50).type("x").idle(10).type("\x1b").line("5");
  run();
  const auto& rows = host.screens().at(7).rows;  // when Escape was taken
  // Each pass writes a line on the bottom row of the scroll window and scrolls it up; the last
  // row of the screen never scrolls.
  for (int r = 0; r < 28; ++r) EXPECT_EQ(rows[r], "qZK") << r;
  EXPECT_EQ(rows[28], "");
  EXPECT_EQ(rows[29], "");
  EXPECT_EQ(screen(8), kMainMenu);
  EXPECT_EQ(pc().display.textColour(), 7);
}

// The cursor as the player sees it while editing the menu choice, in the frame on the screen
// when each key was taken: it follows every move of the edit position.
TEST_F(Shell, TheCursorOnTheScreenFollowsTheLineEditor) {
  using namespace keys;
  host.type("abcd")
      .key(kLeft)
      .key(kLeft)
      .key(kHome)
      .key(kCtrlLeft)
      .key(kRight)
      .type("X")
      .line("")
      .line("5");
  run();
  const struct {
    const char* before;  // the key about to be taken
    int col;             // the cursor's column on row 9
    const char* row;     // row 9 as shown
  } kFrames[] = {
      {"a", 1, ""},         {"b", 2, "a"},       {"c", 3, "ab"},       {"d", 4, "abc"},
      {"Left", 5, "abcd"},  {"Left", 4, "abcd"}, {"Home", 3, "abcd"},  {"Ctrl+Left", 1, "abcd"},
      {"Right", 1, "abcd"}, {"X", 2, "abcd"},    {"Enter", 3, "aXcd"},
  };
  for (std::size_t i = 0; i < std::size(kFrames); ++i) {
    SCOPED_TRACE(std::string("before ") + kFrames[i].before);
    const ScriptedHost::Screen& shown = host.screens().at(2 + i);
    EXPECT_TRUE(shown.cursorShown);
    EXPECT_EQ(shown.cursorRow, 9);
    EXPECT_EQ(shown.cursorCol, kFrames[i].col);
    EXPECT_EQ(shown.rows[8], kFrames[i].row);
  }
}

// The title line stands alone on the screen during the pause; then the filled loading bar joins
// it, and both reach the screen before the first picture clears them.
TEST_F(Shell, StartUpShowsTheTitleAloneThenTheLoadingBarBeforeThePictures) {
  host.line("5");
  run();
  ASSERT_GE(host.frames().size(), 2u);
  EXPECT_EQ(host.frames()[0].mode, DisplayMode::Text);
  EXPECT_EQ(host.frames()[0].text(), "Brax Zapov Tardivent:\n");
  EXPECT_EQ(host.frames()[1].mode, DisplayMode::Text);
  EXPECT_EQ(host.frames()[1].text(), "Brax Zapov Tardivent:\nLoading: [..........]\n");
}

TEST_F(Shell, StartUpNeedsOneKeyPerSplashPicture) {
  host.line("5");
  run();
  ASSERT_GE(host.screens().size(), 3u);
  EXPECT_EQ(host.screens()[2].mode, DisplayMode::Vga12);
  EXPECT_EQ(screen(2), kMainMenu);
}

// What the game offers is told with each frame, from the menu's own choices: the main menu's
// five, the new game menu's two, nothing at a notice, the instructions or the walk.
TEST_F(Shell, EachMenuOffersItsChoicesAndOtherScreensNone) {
  host.line("3").type("k").line("1").line("2").type("k").line("1").type("k").type("\x1b");
  run();
  const Offers mainMenu{{"1", "New game"},
                        {"2", "Load game"},
                        {"3", "Options"},
                        {"4", "Help/ordering info"},
                        {"5", "Exit"}};
  const Offers newGame{{"1", "Single player"}, {"2", "Multiplayer"}};
  const struct {
    const char* screen;  // the first row of the frames
    Offers offered;
  } kCases[] = {
      {"-=- Brax Zapov Tardivent -=-", mainMenu},
      {"This feature has not yet been implemented.  It", {}},
      {"-=- New Game -=-", newGame},
      {"Multiplayer options have not yet been implemented.", {}},
      {"Make sure NumLock is lit, and use the", {}},
      {"Brax Zapov Tardivent", {}},  // the farewell after Escape in the walk
  };
  ASSERT_EQ(host.frameOffers().size(), host.frames().size());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.screen);
    int seen = 0;
    for (std::size_t i = 0; i < host.frames().size(); ++i) {
      if (host.frames()[i].rows.empty() || host.frames()[i].rows[0] != c.screen) continue;
      ++seen;
      EXPECT_EQ(host.frameOffers()[i], c.offered) << "frame " << i;
    }
    EXPECT_GT(seen, 0);
  }
}

}  // namespace
