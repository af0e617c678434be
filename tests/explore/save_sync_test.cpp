// SPDX-License-Identifier: MIT
// The save reaches the disk before it takes the old one's place, and its new name after: what
// a power cut in between would show is not seen in a test, so every request to the disk is
// watched instead.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "explore/save_game.h"
#include "walk_fixture.h"

namespace {

// A request to bring a file to the disk: which file, and which file "save.bzs" was then.
struct Sync {
  ino_t inode;
  ino_t saveThen;  // 0: none
};

std::vector<Sync>* watched = nullptr;

}  // namespace

// Every fsync of this test program comes here first (the program's own definition is found
// before the C library's) and is watched while a test asks for it.
extern "C" int fsync(int fd) {
  if (watched != nullptr) {
    struct stat file {};
    struct stat save {};
    ::fstat(fd, &file);
    watched->push_back({file.st_ino, ::stat("save.bzs", &save) == 0 ? save.st_ino : 0});
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

struct SyncCase {
  const char* name;
  const char* file;     // the file the request must be for, as it is after the save
  bool newSaveInPlace;  // whether save.bzs was already the new save when it was asked
};

TEST_F(WalkTest, TheSaveReachesTheDiskBeforeItTakesThePlaceOfTheOldOne) {
  dir.write("save.bzs", "old save");
  std::vector<Sync> syncs;
  watched = &syncs;
  gameState() = GameState{100, 0, 32, 36, 0, 0, 20, 10, 20, 10};
  saveGame();
  watched = nullptr;
  const SyncCase cases[] = {
      {"the new save's bytes, before it is renamed into place", "save.bzs", false},
      {"the folder with the new name, after the rename", ".", true},
  };
  struct stat save {};
  ASSERT_EQ(::stat("save.bzs", &save), 0);
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    struct stat st {};
    ASSERT_EQ(::stat(c.file, &st), 0);
    bool seen = false;
    for (const Sync& s : syncs)
      seen = seen || (s.inode == st.st_ino && (s.saveThen == save.st_ino) == c.newSaveInPlace);
    EXPECT_TRUE(seen);
  }
}

}  // namespace
