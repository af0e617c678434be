// SPDX-License-Identifier: MIT
// The save file under kills: a game killed at any moment while it saves leaves a whole save
// and at most one temporary file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "explore/save_game.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// The record of the i-th save of the loop: every field changes from one save to the next.
GameState stateFor(int i) {
  GameState g;
  g.health = static_cast<std::int16_t>(i % 30000);
  g.experience = static_cast<std::int16_t>(-(i % 20000));
  g.pistolAmmo = static_cast<std::int16_t>(i % 7);
  g.uziAmmo = static_cast<std::int16_t>(i % 11);
  g.hasShotgun = static_cast<std::int16_t>(i % 2);
  g.shotgunShells = static_cast<std::int16_t>(i % 13);
  g.posX = static_cast<float>(i % 80);
  g.posY = static_cast<float>(i % 23);
  g.prevX = static_cast<float>(i % 79);
  g.prevY = static_cast<float>(i % 22);
  return g;
}

// Saves stateFor(first), stateFor(first + 1), ... until killed; a failed save ends it with 1.
[[noreturn]] void saveForever(int first) {
  ScriptedHost host;
  Run::start(host);
  try {
    for (int i = first;; ++i) {
      gameState() = stateFor(i);
      saveGame();
    }
  } catch (const PcError&) {
    ::_exit(1);
  }
}

// True when the bytes are the whole save of some stateFor(i), i from 0 to 29999, as the game's
// own writer of saves makes it.
bool isWholeSave(const std::string& bytes) {
  const int health = std::atoi(bytes.c_str());
  return health >= 0 && saveBytes(stateFor(health)) == bytes;
}

TEST(SaveUnderKills, AKillAtAnyMomentLeavesAWholeSaveAndAtMostOneTemporaryFile) {
  constexpr int kKills = 150;
  GameDir dir;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int temporaryLeft = 0;
  int first = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(first);
    // The first round waits (up to 10 s) for the first save, so that there is always an old save.
    for (int wait = 0; kill == 0 && wait < 100000 && !dir.exists("save.bzs"); ++wait)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the saving game ended by itself with status " << WEXITSTATUS(status);

    const std::string save = dir.read("save.bzs");
    ASSERT_TRUE(isWholeSave(save)) << "kill " << kill << " left the save as:\n" << save;
    int others = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name == "save.bzs") continue;
      EXPECT_EQ(name, "save.bzs.new") << "kill " << kill;
      // Until it is the save, the temporary file is for the player's eyes alone.
      EXPECT_EQ(fs::status(entry.path()).permissions(),
                fs::perms::owner_read | fs::perms::owner_write)
          << "kill " << kill;
      ++others;
    }
    ASSERT_LE(others, 1) << "kill " << kill;
    temporaryLeft += others;
    first = std::atoi(save.c_str()) + 1;  // the next game goes on from the save it finds
  }
  std::printf("%d kills while saving: every save whole; %d left the one temporary file\n", kKills,
              temporaryLeft);
  RecordProperty("temporaryLeft", temporaryLeft);
}

// Two games saving into one folder at once take turns with the one temporary file.
TEST(SaveUnderKills, TwoGamesSavingAtOnceLeaveAWholeSave) {
  GameDir dir;
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) saveForever(0);
  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) saveForever(15000);
  int looks = 0;
  for (int wait = 0; wait < 100000 && !dir.exists("save.bzs"); ++wait)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end) {
    const std::string save = dir.read("save.bzs");
    ++looks;
    if (!isWholeSave(save)) {
      ADD_FAILURE() << "look " << looks << " found the save as:\n" << save;
      break;
    }
  }
  for (const pid_t child : {first, second}) {
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status))
        << "a saving game ended by itself with status " << WEXITSTATUS(status);
  }
  EXPECT_TRUE(isWholeSave(dir.read("save.bzs")));
}

}  // namespace
