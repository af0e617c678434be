// SPDX-License-Identifier: MIT
// Whole games recorded as a player plays them and played back: the same screens at every key,
// the same save file, the same end; and a playback that no longer matches is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/pc/machine.h"
#include "shell/shell.h"
#include "support/game_dir.h"
#include "support/played_games.h"
#include "support/run_game.h"

namespace {

SessionOptions recordingTo(const std::string& recording, const std::string& screens) {
  SessionOptions o;
  o.record = recording;
  o.writeScreens = screens;
  o.program = "bztrd test";
  return o;
}

class RoundTrip : public ::testing::TestWithParam<PlayedGame> {};

struct Played {
  RunEnd end;
  std::string recording;
  std::string screens;
  std::string save;
};

Played playRecorded(const PlayerHost::Plan& plan) {
  GameDir dir;
  dir.copyGameFiles();
  PlayerHost player(plan);
  Played p;
  p.end = runWithSession(player, recordingTo("game.bzr", "game.screens"));
  p.recording = dir.read("game.bzr");
  p.screens = dir.read("game.screens");
  p.save = dir.read("save.bzs");
  return p;
}

// Replays the recording in a fresh folder with the scripted host, as `bztrd --replay --check`.
// A map of "" leaves the map file out.
Played replay(const Played& recorded, const SessionOptions& extra = {},
              const std::optional<std::string>& map = {}) {
  GameDir dir;
  dir.copyGameFiles();
  if (map && map->empty()) std::filesystem::remove(dir.path() / "test.bzm");
  if (map && !map->empty()) dir.write("test.bzm", *map);
  dir.write("game.bzr", recorded.recording);
  dir.write("game.screens", recorded.screens);
  SessionOptions options = extra;
  options.replay = "game.bzr";
  if (options.check.empty()) options.check = "game.screens";
  options.writeScreens = "again.screens";
  options.speed = 0;
  options.exitAtEnd = true;
  ScriptedHost host;
  Played p;
  p.end = runWithSession(host, options);
  p.screens = dir.read("again.screens");
  p.save = dir.read("save.bzs");
  return p;
}

}  // namespace

TEST_P(RoundTrip, APlaybackShowsTheSameScreensAndWritesTheSameSave) {
  const PlayedGame& game = GetParam();
  const Played recorded = playRecorded(game.plan);
  for (const std::string& text : game.seen)
    EXPECT_NE(recorded.screens.find(text), std::string::npos) << text;
  const Played again = replay(recorded);
  EXPECT_EQ(recorded.end.status, 0) << recorded.end.report;
  EXPECT_EQ(again.end.status, 0) << again.end.report;
  EXPECT_EQ(again.screens, recorded.screens);
  EXPECT_EQ(again.save, recorded.save);
}

TEST_P(RoundTrip, RecordingChangesNothingInTheGame) {
  const PlayedGame& game = GetParam();
  const Played recorded = playRecorded(game.plan);
  GameDir dir;
  dir.copyGameFiles();
  PlayerHost player(game.plan);
  const RunEnd end = runProgram(player);
  EXPECT_EQ(end.status, recorded.end.status);
  EXPECT_EQ(dir.read("save.bzs"), recorded.save);
  // One key line for every key the player gave, after the three lines of the header.
  EXPECT_EQ(static_cast<std::size_t>(
                std::count(recorded.recording.begin(), recorded.recording.end(), '\n')),
            player.keysGiven() + 3);
}

INSTANTIATE_TEST_SUITE_P(Games, RoundTrip, ::testing::ValuesIn(playedGames()),
                         [](const ::testing::TestParamInfo<PlayedGame>& game) {
                           return std::string(game.param.name);
                         });

TEST(Replay, AGameThatPlaysDifferentlyIsCaughtAtItsFirstDifferentScreen) {
  const Played recorded = playRecorded(playedGames()[1].plan);
  // The same game on a map with a wall moved: the walk goes otherwise from some key on.
  std::string map;
  {
    GameDir dir;
    dir.copyGameFiles();
    map = dir.read("test.bzm");
  }
  const auto at = map.find("C O N C O U R S E");
  map.replace(at - 4, 1, "|");
  const Played again = replay(recorded, {}, map);
  EXPECT_EQ(again.end.status, 1);
  EXPECT_TRUE(again.end.report.starts_with("bztrd: game.screens: screen ")) << again.end.report;
  EXPECT_NE(again.end.report.find(" differs: "), std::string::npos) << again.end.report;
}

TEST(Replay, ARecordingWithAKeyLeftOutGoesOutOfStepOrShowsOtherScreens) {
  Played recorded = playRecorded(playedGames()[0].plan);
  // Leave out the key that answers the first notice: the game then waits where the recording
  // has no key, or shows another screen.
  const auto notice = recorded.recording.find(
      '\n', recorded.recording.find(" 13 0 ", recorded.recording.find(" 50 0 ")));
  const auto lineStart = notice + 1;
  recorded.recording.erase(lineStart, recorded.recording.find('\n', lineStart) + 1 - lineStart);
  const Played again = replay(recorded);
  EXPECT_EQ(again.end.status, 1);
  EXPECT_TRUE(again.end.report.find("out of step") != std::string::npos ||
              again.end.report.find(" differs: ") != std::string::npos)
      << again.end.report;
}

TEST(Replay, RunsEndedByAFatalStopOrABreakAreRecordedToTheirLastKeyWithTheScriptedHost) {
  struct Case {
    const char* name;
    bool withoutMap;
    void (*script)(ScriptedHost&);
    int status;
  };
  const Case cases[] = {
      {"fatal stop", true,
       [](ScriptedHost& h) { passStartUp(h).line("1").line("1").type(" ").type("k"); }, 1},
      {"break", false, [](ScriptedHost& h) { passStartUp(h).type("4").breakKey().type("k"); }, 0},
  };
  for (const Case& c : cases) {
    Played recorded;
    {
      GameDir dir;
      dir.copyGameFiles();
      if (c.withoutMap) std::filesystem::remove(dir.path() / "test.bzm");
      ScriptedHost host;
      c.script(host);
      recorded.end = runWithSession(host, recordingTo("game.bzr", "game.screens"));
      EXPECT_EQ(host.keysLeft(), 0u) << c.name;
      recorded.recording = dir.read("game.bzr");
      recorded.screens = dir.read("game.screens");
      // Every key is there, the last one (the key that left the stop) included.
      EXPECT_EQ(static_cast<std::size_t>(
                    std::count(recorded.recording.begin(), recorded.recording.end(), '\n')),
                host.screens().size() + 3)
          << c.name;
      const std::string& r = recorded.recording;
      const std::string lastLine = r.substr(r.rfind('\n', r.size() - 2) + 1);
      EXPECT_NE(lastLine.find(" 107 0 "), std::string::npos) << c.name << ": " << lastLine;
    }
    EXPECT_EQ(recorded.end.status, c.status) << c.name;
    const Played again =
        replay(recorded, {}, c.withoutMap ? std::optional<std::string>("") : std::nullopt);
    // The check passed: its status says so, whatever the recorded run's was.
    EXPECT_EQ(again.end.status, 0) << c.name << ": " << again.end.report;
    EXPECT_EQ(again.end.report, "") << c.name;
    EXPECT_EQ(again.screens, recorded.screens) << c.name;
  }
}

namespace {

// A player who keeps pressing 5 and Enter, which would end the run at the main menu, each time
// the host is asked for what happened meanwhile.
struct ImpatientPlayer : ScriptedHost {
  int pressed = 0;
  void pause(Keyboard& keyboard, int) override {
    keyboard.push(Key{"5"});
    keyboard.push(Key{"\r"});
    ++pressed;
  }
};

}  // namespace

TEST(Replay, KeysPressedDuringThePlaybackAreIgnoredAndThePlayerTakesOverAtItsEnd) {
  std::string recording;
  {
    GameDir dir;
    dir.copyGameFiles();
    ScriptedHost host;
    passStartUp(host).line("4");  // the notice then waits; the script has run out
    EXPECT_THROW(runWithSession(host, recordingTo("game.bzr", "game.screens")), ScriptExhausted);
    recording = dir.read("game.bzr");
  }
  GameDir dir;
  dir.copyGameFiles();
  dir.write("game.bzr", recording);
  ImpatientPlayer player;
  player.type(" ").line("5");  // after the playback: a key for the notice, then Exit
  SessionOptions options;
  options.replay = "game.bzr";
  options.writeScreens = "game.screens";
  options.speed = 0;
  const RunEnd end = runWithSession(player, options);
  EXPECT_EQ(end.status, 0);
  EXPECT_GT(player.pressed, 0);
  EXPECT_EQ(player.keysLeft(), 0u);
  const std::string screens = dir.read("game.screens");
  // Four recorded keys, then the player's three, then the farewell the player's Exit brought.
  EXPECT_NE(screens.find("screen key 7 at poll "), std::string::npos);
  EXPECT_EQ(screens.find("screen key 8 "), std::string::npos);
  EXPECT_NE(screens.find("Press a key to return."), std::string::npos);
  EXPECT_NE(player.finalScreen().text().find("tester!"), std::string::npos);
}

TEST(Replay, APlaybackRecordedOnGoesIntoANewRecordingThatPlaysBackWhole) {
  const Played first = playRecorded(playedGames()[0].plan);
  GameDir dir;
  dir.copyGameFiles();
  // The first game's recording cut after its first 16 keys (up to the refused "1,2"), then
  // played back, and played on with an Exit.
  std::string cut = first.recording;
  std::size_t at = 0;
  for (int line = 0; line < 3 + 16; ++line) at = cut.find('\n', at) + 1;
  cut.resize(at);
  dir.write("first.bzr", cut);
  ScriptedHost player(TimeOfDay{1, 2, 3, 4});  // its clock is not the run's: the recording's is
  player.line("5");
  SessionOptions options;
  options.replay = "first.bzr";
  options.record = "second.bzr";
  options.writeScreens = "second.screens";
  options.speed = 0;
  options.program = "bztrd test";
  EXPECT_EQ(runWithSession(player, options).status, 0);
  const std::string second = dir.read("second.bzr");
  EXPECT_TRUE(second.starts_with("bztrd-session 1\nprogram bztrd test\nclock 09:30:15.20\n"))
      << second;
  EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 3 + 16 + 2);
  // Each recorded key is at the same poll as in the first recording.
  auto polls = [](const std::string& text, int n) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (int line = 0; line < 3 + n; ++line) {
      const auto end = text.find('\n', pos);
      if (line >= 3) out.push_back(text.substr(pos, text.find(' ', pos) - pos));
      pos = end + 1;
    }
    return out;
  };
  EXPECT_EQ(polls(second, 16), polls(cut, 16));
  dir.write("again.bzr", second);
  SessionOptions check;
  check.replay = "again.bzr";
  check.check = "second.screens";
  check.speed = 0;
  check.exitAtEnd = true;
  ScriptedHost none;
  const RunEnd end = runWithSession(none, check);
  EXPECT_EQ(end.status, 0) << end.report;
}
