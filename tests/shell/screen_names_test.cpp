// SPDX-License-Identifier: MIT
// The names the game gives its screens for those who cannot see them: the pictures, the main
// menu, the map with where the hero stands (told again at each step), a fight, the flashing
// screen; each clear begins a screen without a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/run_game.h"

namespace {

using Name = ScriptedHost::ScreenName;

struct ScreenNames : ::testing::Test {
  GameDir dir;
  ScriptedHost host;
  void SetUp() override {
    dir.copyGameFiles();
    passStartUp(host);
  }
  // The names given, the unnamed screens between them left out.
  std::vector<Name> named() {
    EXPECT_FALSE(runGame(host).scriptRanOut);
    std::vector<Name> names;
    for (const Name& n : host.screenNames())
      if (!n.label.empty()) names.push_back(n);
    return names;
  }
};

}  // namespace

TEST_F(ScreenNames, PicturesTheMenuAndTheMapWithWhereTheHeroStands) {
  host.line("1").line("1").type("k").type("6").idle(2).key("\x1b");
  const std::vector<Name> names = named();
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(names[0], (Name{"Picture", ""}));
  EXPECT_EQ(names[1], (Name{"Picture", ""}));
  EXPECT_EQ(names[2], (Name{"Main menu", ""}));
  EXPECT_EQ(names[3], (Name{"The map", "The map: you are at row 10, column 20"}));
  EXPECT_EQ(names.back(), (Name{"The map", "The map: you are at row 10, column 21"}));
  // Between them, each clear took the name away.
  EXPECT_EQ(host.screenNames().at(1), (Name{"", ""}));
}

TEST_F(ScreenNames, TheFlashingScreenIsSummedUpInOneLine) {
  host.line("qZK").idle(3).key("\x1b").line("5");
  const std::vector<Name> names = named();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[3],
            (Name{"A flashing screen", "The screen flashes qZK in every colour; Escape ends it."}));
  EXPECT_EQ(names[4], (Name{"Main menu", ""}));
}
