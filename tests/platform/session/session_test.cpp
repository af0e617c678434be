// SPDX-License-Identifier: MIT
// The session as the emulated PC consults it: the clock of a recorded run, the pace of a
// playback, a key wait out of step, and the end of the recording.
#include <gtest/gtest.h>

#include "platform/host/headless/headless_host.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/machine.h"
#include "platform/session/screen_list.h"
#include "platform/session/session.h"
#include "record/run.h"
#include "support/game_dir.h"

namespace {

const std::string kHeader = "bztrd-session 1\nprogram bztrd 0.1.0\nclock 08:30:05.25\n";

SessionOptions replayOf(const GameDir& dir, const std::string& keyLines, double speed,
                        bool exitAtEnd) {
  dir.write("r.bzr", kHeader + keyLines);
  SessionOptions o;
  o.replay = "r.bzr";
  o.speed = speed;
  o.exitAtEnd = exitAtEnd;
  return o;
}

TEST(Session, ARecordingKeepsTheFirstClockReadingAndWritesEachKeyAsItComes) {
  GameDir dir;
  SessionOptions o;
  o.record = "rec.bzr";
  o.program = "bztrd 0.1.0";
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(o, error)) << error;
  ScriptedHost first(TimeOfDay{8, 30, 5, 25});
  ScriptedHost later(TimeOfDay{9, 0, 0, 0});
  const TimeOfDay t = session.clock(first);
  EXPECT_EQ(t.minutes, 30);
  EXPECT_EQ(session.clock(later).minutes, 30);  // the run's one reading
  EXPECT_EQ(dir.read("rec.bzr"), kHeader);
  const Display display;
  session.keyTaken(4, Key{"6"}, display, first);
  session.keyTaken(9, Key{keys::kUp}, display, first);
  // On disk at once, each line whole, before the session is closed.
  const std::string text = dir.read("rec.bzr");
  EXPECT_TRUE(text.starts_with(kHeader + "4 54 0 ")) << text;
  EXPECT_NE(text.find("\n9 0 72 "), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
}

// A recording keeps the key the game got: an arrow key taken by the walk as the keypad's digit,
// so that the recording plays back as it was played, and in a typed line as the arrow.
TEST(Session, ARecordingKeepsTheKeyTheGameGot) {
  GameDir dir;
  SessionOptions o;
  o.record = "rec.bzr";
  o.program = "bztrd 0.1.0";
  o.milliseconds = [] { return std::int64_t{0}; };
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(o, error)) << error;
  ScriptedHost host(TimeOfDay{8, 30, 5, 25});
  host.key(keys::kRight).key(keys::kRight);
  Run::start(host, {{}, &session});
  pc().localTime();
  EXPECT_EQ(pc().takeKey()->text, "6");
  EXPECT_EQ(pc().waitKey(InputKind::Line).text, keys::kRight);
  EXPECT_EQ(dir.read("rec.bzr"), kHeader + "0 54 0 0\n1 0 77 0\n");
}

// Each key's milliseconds count from the key before it (the first key's from power-on), not
// from power-on: only so does a playback keep the recorded pace.
TEST(Session, EachKeysMillisecondsCountFromTheKeyBefore) {
  GameDir dir;
  std::int64_t now = 1000;
  SessionOptions o;
  o.record = "rec.bzr";
  o.program = "bztrd 0.1.0";
  o.milliseconds = [&now] { return now; };
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(o, error)) << error;
  ScriptedHost host(TimeOfDay{8, 30, 5, 25});
  const Display display;
  now = 1100;
  session.keyTaken(4, Key{"6"}, display, host);
  now = 1350;
  session.keyTaken(9, Key{"4"}, display, host);
  now = 1350 + 3 * 24 * 60 * 60 * 1000ll;  // three days later: kept as a day, which plays back
  session.keyTaken(12, Key{"2"}, display, host);
  EXPECT_EQ(dir.read("rec.bzr"), kHeader + "4 54 0 100\n9 52 0 250\n12 50 0 86400000\n");
}

// A check fails when the run ends before the screen list does, as when a screen differs.
TEST(Session, ACheckFailsWhenTheRunEndsBeforeTheList) {
  GameDir dir;
  const Display display;
  std::string list = screenListHeader();
  const ScreenShot key = screenShot(display, "key 1 at poll 0");
  const ScreenShot end = screenShot(display, "end");
  list += screenListEntry(key, nullptr) + screenListEntry(end, &key);
  for (const bool longer : {false, true}) {
    dir.write("r.screens", longer ? list + screenListEntry(end, &end) : list);
    SessionOptions o = replayOf(dir, "0 32 0 0\n", 0, false);
    o.check = "r.screens";
    Session session;
    std::string error;
    ASSERT_TRUE(session.open(o, error)) << error;
    ScriptedHost host;
    session.keyTaken(0, Key{" "}, display, host);
    session.runEnded(display);
    const RunEnd result = session.finish(RunEnd{});
    EXPECT_EQ(result.status, longer ? 1 : 0) << result.report;
    EXPECT_EQ(result.report,
              longer ? "bztrd: r.screens: the run ended after 2 screens, but the list has 3" : "");
  }
}

// A run continued from a save records that save; its playback starts from it, and a playback
// recorded on keeps it too. A playback given another save to start from is refused.
TEST(Session, ARecordingKeepsTheSaveTheRunStartedFrom) {
  GameDir dir;
  const std::string save = " 100 \r\n 0 \r\n";
  SessionOptions o;
  o.record = "first.bzr";
  o.program = "bztrd 0.1.0";
  o.save = save;
  Session first;
  std::string error;
  ASSERT_TRUE(first.open(o, error)) << error;
  EXPECT_EQ(first.startingSave(), save);
  ScriptedHost host(TimeOfDay{8, 30, 5, 25});
  first.clock(host);
  first.keyTaken(4, Key{"6"}, Display{}, host);
  const std::string recorded = dir.read("first.bzr");
  EXPECT_TRUE(
      recorded.starts_with("bztrd-session 2\nprogram bztrd 0.1.0\nclock 08:30:05.25\n"
                           "save 20313030200d0a2030200d0a\n4 54 0 "))
      << recorded;

  SessionOptions again;
  again.replay = "first.bzr";
  again.record = "second.bzr";
  again.program = "bztrd 0.1.0";
  again.speed = 0;
  Session playback;
  ASSERT_TRUE(playback.open(again, error)) << error;
  EXPECT_EQ(playback.startingSave(), save);
  playback.clock(host);
  EXPECT_TRUE(dir.read("second.bzr").starts_with(recorded.substr(0, recorded.find("4 54"))));

  again.record.clear();
  again.save = save;
  Session refused;
  EXPECT_FALSE(refused.open(again, error));
  EXPECT_EQ(error, "a playback starts where its recording started, not from another save");

  // A run from power-on has none, and stays a recording of version 1.
  Session plain;
  ASSERT_TRUE(plain.open(replayOf(dir, "0 32 0 0\n", 0, false), error)) << error;
  EXPECT_FALSE(plain.startingSave());
}

TEST(Session, APlaybackSharesTheTimeBetweenTwoKeysAmongThePollsBetweenThem) {
  GameDir dir;
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(replayOf(dir, "0 32 0 0\n10 54 0 1000\n", 2, false), error)) << error;
  ScriptedHost host;
  EXPECT_EQ(session.clock(host).hundredths, 25);
  ASSERT_TRUE(session.playsBack());
  EXPECT_EQ(session.msUntil(0), 0);
  ASSERT_EQ(session.replayedKey(0, true)->text, " ");
  EXPECT_FALSE(session.replayedKey(1, false));
  // 1000 ms at twice the speed: poll 5 comes 250 ms after the first key, poll 10 500 ms after.
  const int half = session.msUntil(5);
  const int whole = session.msUntil(10);
  EXPECT_LE(whole, 500);
  EXPECT_LE(half, 250);
  EXPECT_GE(whole - half, 200);
  EXPECT_LE(whole - half, 251);
}

TEST(Session, AtSpeedZeroNothingWaits) {
  GameDir dir;
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(replayOf(dir, "0 32 0 5000\n10 54 0 9000\n", 0, false), error)) << error;
  EXPECT_EQ(session.msUntil(0), 0);
  EXPECT_EQ(session.msUntil(9), 0);
}

TEST(Session, AKeyWaitWhereTheRecordingHasNoKeyEndsTheRunOutOfStep) {
  GameDir dir;
  Session session;
  std::string error;
  ASSERT_TRUE(session.open(replayOf(dir, "7 32 0 0\n", 0, false), error)) << error;
  try {
    session.replayedKey(3, true);
    FAIL() << "the wait went on";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(
        end.report,
        "bztrd: r.bzr: the replay is out of step: the game waits for a key at poll 3, where the "
        "recording's "
        "next key comes at poll 7 (the game no longer plays as it did when this was recorded)");
  }
}

TEST(Session, WhenTheRecordingEndsThePlayerGoesOnOrTheRunEnds) {
  for (const bool exitAtEnd : {false, true}) {
    GameDir dir;
    Session session;
    std::string error;
    ASSERT_TRUE(session.open(replayOf(dir, "2 13 0 0\n", 0, exitAtEnd), error)) << error;
    ASSERT_TRUE(session.playsBack());
    ASSERT_TRUE(session.replayedKey(2, false));
    if (!exitAtEnd) {
      EXPECT_FALSE(session.playsBack());
      continue;
    }
    try {
      session.playsBack();
      FAIL() << "the run went on";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.status, 0);
      EXPECT_EQ(end.report, "");
    }
  }
}

}  // namespace

TEST(HeadlessHost, AskedForAKeyItEndsTheRunWithAReport) {
  HeadlessHost host;
  Keyboard keyboard;
  try {
    host.pollInput(keyboard, 500);
    FAIL() << "the host waited for a key";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(end.report.find("without a display"), std::string::npos);
  }
  EXPECT_TRUE(keyboard.empty());
}
