// SPDX-License-Identifier: MIT
// The one start-up of every program, driven in process on the scripted host: for each set of
// options and each refusal, the status, the message and the files left in the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/session/session.h"
#include "shell/command_line.h"
#include "shell/program_start.h"
#include "support/game_dir.h"
#include "support/run_game.h"

namespace {

const std::string kGoodSave =
    " 57 \r\n 42 \r\n 7 \r\n-6 \r\n 1 \r\n 3 \r\n 30 \r\n 4 \r\n 29 \r\n 4 \r\n";
// The hero in a wall of the shipped map.
const std::string kWallSave =
    " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n 1 \r\n 2 \r\n";
const std::string kOldBytes = "an older file of the player's\n";

enum class HostIs { there, missing };

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> before;  // files in the folder before the run
  int status;
  std::string message;
  std::vector<std::string> after;  // the files besides the game's own after the run
  HostIs host = HostIs::there;
  bool sessions = true;  // the program keeps recordings (the page does not)
};

// The files of the folder that are not the game's own.
std::vector<std::string> filesBesidesTheGames(const GameDir& dir) {
  std::vector<std::string> files;
  for (const std::string& name : filesIn(dir.path()))
    if (!name.ends_with(".bmp") && name != "test.bzm") files.push_back(name);
  return files;
}

TEST(ProgramStart, EachRunOrRefusalEndsWithItsStatusMessageAndFiles) {
  const std::string kept = sessionHeader("bztrd 0.1.0", {8, 30, 5, 25}, kWallSave);
  const std::string recorded = sourcePath("tests/replays/menus_and_codes.bzr").string();
  const std::string shown = sourcePath("tests/replays/menus_and_codes.screens").string();
  // The same list with the first screen's pixels another picture's.
  std::ifstream list(shown, std::ios::binary);
  std::string differing{std::istreambuf_iterator<char>(list), {}};
  differing.replace(differing.find("pixels ") + 7, 16, "0123456789abcdef");
  const Case cases[] = {
      {"a plain run", {}, {}, 0, "", {}},
      {"a replay checked against its screens",
       {"--replay", recorded, "--check", shown},
       {},
       0,
       "",
       {}},
      {"a replay whose screens differ",
       {"--replay", recorded, "--check", "other.screens"},
       {{"other.screens", differing}},
       1,
       "bztrd: other.screens: screen 1 (key 1 at poll 0) differs: the picture's pixels differ",
       {"other.screens"}},
      {"a recorded run", {"--record", "r.bzr"}, {}, 0, "", {"r.bzr"}},
      {"a recording and its screens over older files",
       {"--record", "r.bzr", "--write-screens", "r.screens"},
       {{"r.bzr", kOldBytes}, {"r.screens", kOldBytes}},
       0,
       "",
       {"r.bzr", "r.screens"}},
      {"a continued run", {"--continue"}, {{"save.bzs", kGoodSave}}, 0, "", {"save.bzs"}},
      {"a bad save",
       {"--continue", "--record", "r.bzr"},
       {{"save.bzs", ""}, {"r.bzr", kOldBytes}},
       2,
       "bztrd: cannot continue the saved game save.bzs: the file is empty; a save has ten lines",
       {"r.bzr", "save.bzs"}},
      {"a bad recording",
       {"--replay", "bad.bzr", "--write-screens", "s.screens"},
       {{"bad.bzr", "not a recording\n"}, {"s.screens", kOldBytes}},
       2,
       "bztrd: bad.bzr: not a session recording (it does not begin with \"bztrd-session 1\")",
       {"bad.bzr", "s.screens"}},
      {"a recording whose kept save cannot be continued",
       {"--replay", "k.bzr", "--write-screens", "s.screens"},
       {{"k.bzr", kept}, {"s.screens", kOldBytes}},
       2,
       "bztrd: k.bzr: the saved game it continues: lines 7 and 8: the hero's cell, column 1 and "
       "row 2, is a wall",
       {"k.bzr", "s.screens"}},
      {"two names of one file to write",
       {"--record", "r.bzr", "--write-screens", "./r.bzr"},
       {{"r.bzr", kOldBytes}},
       2,
       "bztrd: ./r.bzr: is a file this run also reads or writes; the files to write must be "
       "others",
       {"r.bzr"}},
      {"no host to play on",
       {"--record", "r.bzr", "--write-screens", "s.screens"},
       {{"r.bzr", kOldBytes}},
       1,
       "bztrd: no terminal to play in",
       {"r.bzr"},
       HostIs::missing},
      {"a recording where the program keeps none",
       {"--record", "r.bzr"},
       {{"r.bzr", kOldBytes}},
       2,
       "bztrd: this program keeps no recordings",
       {"r.bzr"},
       HostIs::there,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.copyGameFiles();
    for (const auto& [name, bytes] : c.before) dir.write(name, bytes);
    const CommandLine line = readCommandLine(c.args);
    ASSERT_EQ(line.refusal, "");
    HeadlessHost quiet;
    bool made = false;
    const ProgramEnd ended = startProgram({
        .options = line.options,
        .folders = {},
        .quiet = &quiet,
        .makeHost = [&](std::string& error) -> std::unique_ptr<Host> {
          made = true;
          if (c.host == HostIs::missing) {
            error = "no terminal to play in";
            return nullptr;
          }
          // The main menu's exit, or Escape in the walk of a continued game.
          auto host = std::make_unique<ScriptedHost>();
          if (line.options.continueGame)
            passStartUp(*host).key("\x1b");
          else
            passStartUp(*host).line("5");
          return host;
        },
        .openSession = c.sessions ? openSession : nullptr,
    });
    EXPECT_EQ(ended.end.status, c.status);
    EXPECT_EQ(ended.end.report, c.message);
    EXPECT_EQ(filesBesidesTheGames(dir), c.after);
    // Every refusal is status 2, but for the host's (1); a run that failed a check played.
    if (c.status == 2 || c.host == HostIs::missing) {
      // A refused run changes no file, and shows nothing unless the host was what failed.
      for (const auto& [name, bytes] : c.before) EXPECT_EQ(dir.read(name), bytes) << name;
      EXPECT_EQ(made, c.host == HostIs::missing);
      EXPECT_EQ("bztrd: " + ended.refusal, c.message);
    } else {
      EXPECT_TRUE(made);
      EXPECT_EQ(ended.refusal, "");
      for (const auto& [name, bytes] : c.before) {
        if (name == "save.bzs" || name == "other.screens") continue;
        EXPECT_NE(dir.read(name), bytes) << name << " was not written";
      }
    }
  }
}

}  // namespace
