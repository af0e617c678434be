// SPDX-License-Identifier: MIT
// A splash picture missing from the game folder ends the run through the fatal stop, every time,
// and leaves no file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/fatal_stop.h"
#include "platform/files/files.h"
#include "support/game_dir.h"
#include "support/run_game.h"

namespace {

TEST(MissingPicture, EndsEveryRunWithFileNotFoundAndCreatesNothing) {
  GameDir dir;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ScriptedHost host;
    host.type(" ");
    const GameRun result = runGame(host);
    EXPECT_EQ(result.end.status, 1);
    EXPECT_EQ(result.end.report, fatalStopLine("File not found"));
    EXPECT_FALSE(dir.exists("qvr.bmp"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(MissingPicture, TheEndOfTheRunNamesThePathLookedFor) {
  GameDir dir;
  std::filesystem::create_directory("game");
  dir.copyGameFile("test.bzm");
  ScriptedHost host;
  host.type(" ");
  const GameRun result = runGame(host, {.folders = {(dir.path() / "game").string(), {}}});
  EXPECT_EQ(result.end.report, fatalStopLine("File not found"));
  EXPECT_EQ(result.end.file, (dir.path() / "game/qvr.bmp").string());
}

}  // namespace
