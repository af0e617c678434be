// SPDX-License-Identifier: MIT
// The save file: its bytes, its lines in the walk, and the old save kept whole on a failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "encounter/chosen_draws.h"
#include "encounter/tiny_picture.h"
#include "explore/new_game.h"
#include "explore/save_game.h"
#include "platform/pc/pc_error.h"
#include "support/as_ordinary_user.h"
#include "support/file_size_limit.h"
#include "support/run_game.h"
#include "walk_fixture.h"

namespace fs = std::filesystem;

namespace {

// A folder that nobody may write to, its owner included (the tests may run as an ordinary user).
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;

const std::string kExample =
    " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 20 \r\n 10 \r\n";

GameState record(std::int16_t health, std::int16_t experience, std::int16_t pistol,
                 std::int16_t uzi, std::int16_t shotgun, std::int16_t shells, float x, float y,
                 float px, float py) {
  GameState g;
  g.health = health;
  g.experience = experience;
  g.pistolAmmo = pistol;
  g.uziAmmo = uzi;
  g.hasShotgun = shotgun;
  g.shotgunShells = shells;
  g.posX = x;
  g.posY = y;
  g.prevX = px;
  g.prevY = py;
  return g;
}

struct SaveCase {
  const char* name;
  GameState state;
  std::string bytes;
};

TEST_F(WalkTest, SaveWritesTenLinesInTheNumberForms) {
  GameState dead = record(-15, 3, 4, -6, 1, 0, 80, 23, 79, 23);
  dead.dead = 1;
  dead.ubermanMode = true;
  const std::vector<SaveCase> cases = {
      {"the 58-byte example", record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10), kExample},
      {"negative values take a minus in place of the blank; dead and Überman mode are not saved",
       dead, "-15 \r\n 3 \r\n 4 \r\n-6 \r\n 1 \r\n 0 \r\n 80 \r\n 23 \r\n 79 \r\n 23 \r\n"},
      {"the 16-bit limits", record(32767, -32768, 1000, 0, 0, 7, 1, 1, 0, 0),
       " 32767 \r\n-32768 \r\n 1000 \r\n 0 \r\n 0 \r\n 7 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    gameState() = c.state;
    saveGame();
    EXPECT_EQ(dir.read("save.bzs"), c.bytes);
  }
  EXPECT_EQ(kExample.size(), 58u);
}

TEST_F(WalkTest, ASecondSaveReplacesTheFirstAndLeavesNoOtherFile) {
  gameState() = record(7, 7, 7, 7, 1, 7, 7, 7, 7, 7);
  saveGame();
  gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
  saveGame();
  EXPECT_EQ(dir.read("save.bzs"), kExample);
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.bzs", "test.bzm"}));
}

struct WalkSaveCase {
  const char* name;
  std::vector<std::string> keys;
  std::string bytes;  // empty: no save file
};

TEST_F(WalkTest, TheSKeySavesThePositionsOfTheWalk) {
  const std::vector<WalkSaveCase> cases = {
      {"a save in the first pass of the first game has the earlier position 0",
       {"s"},
       " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 0 \r\n 0 \r\n"},
      {"a save in the second pass is the 58-byte example", {"x", "s"}, kExample},
      {"after a step the earlier position is the cell before it",
       {"4", "s"},
       " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 19 \r\n 10 \r\n 20 \r\n 10 \r\n"},
      {"the pass that saves takes no step",
       {"4", "4", "s", "s"},
       " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 18 \r\n 10 \r\n 18 \r\n 10 \r\n"},
      {"\"S\" does not save", {"S"}, ""},
  };
  for (const WalkSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost walk;
    startGame(walk);
    fs::remove(dir.path() / "save.bzs");
    stateGiving(without(20, 13, 0, 4));
    walk.type(" ");
    for (const std::string& key : c.keys) walk.key(key);
    walk.key("\x1b");
    ASSERT_EQ(runNewGame(), GameEnd::quit);
    EXPECT_EQ(dir.read("save.bzs"), c.bytes);
    EXPECT_EQ(screenText(pc().display).find("save"), std::string::npos) << "a save shows nothing";
  }
}

struct FailureCase {
  const char* name;
  fs::perms folder;
  fs::perms oldSave;
  const char* message;
};

TEST_F(WalkTest, AFailedSaveNamesItsCauseAndKeepsTheOldSave) {
  const std::vector<FailureCase> cases = {
      {"a read-only save file stays", fs::perms::all,
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "Permission denied"},
      {"a read-only folder keeps its save", kReadOnlyFolder, fs::perms::all, "Permission denied"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("save.bzs", "old save");
    fs::permissions(dir.path() / "save.bzs", c.oldSave);
    fs::permissions(dir.path(), c.folder);
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    try {
      AsOrdinaryUser user;
      saveGame();
      ADD_FAILURE() << "saved";
    } catch (const PcError& e) {
      EXPECT_EQ(e.message, c.message);
    }
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(dir.read("save.bzs"), "old save");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.bzs", "test.bzm"}));
    fs::permissions(dir.path() / "save.bzs", fs::perms::owner_all);
  }
}

TEST_F(WalkTest, ASaveThatFailsMidwayLeavesTheOldSaveWhole) {
  const std::string old(40, 'o');
  dir.write("save.bzs", old);
  gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
  try {
    FileSizeLimit limit(30);  // the disk fills after 30 of the 58 bytes
    saveGame();
    ADD_FAILURE() << "saved";
  } catch (const PcError& e) {
    EXPECT_EQ(e.message, "Disk full");
  }
  EXPECT_EQ(dir.read("save.bzs"), old);
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.bzs", "test.bzm"}));
}

struct LeftoverCase {
  const char* name;
  bool secondName;  // the leftover is also another file of the player's, by a hard link
  std::vector<std::string> files;
};

TEST_F(WalkTest, ATemporaryFileLeftByASaveCutShortIsTakenOver) {
  const std::vector<LeftoverCase> cases = {
      {"a leftover of the player's is emptied and becomes the save",
       false,
       {"save.bzs", "test.bzm"}},
      {"a leftover that is also another file is left as it is",
       true,
       {"notes.txt", "save.bzs", "save.bzs.new", "test.bzm"}},
  };
  const std::string leftover(5000, 'x');  // longer than a save, so any rest would show
  for (const LeftoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("save.bzs", "old save");
    dir.write("save.bzs.new", leftover);
    if (c.secondName) fs::create_hard_link(dir.path() / "save.bzs.new", dir.path() / "notes.txt");
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    saveGame();
    EXPECT_EQ(dir.read("save.bzs"), kExample);
    EXPECT_EQ(filesIn(dir.path()), c.files);
    if (c.secondName) {
      EXPECT_EQ(dir.read("notes.txt"), leftover);
    }
    for (const char* name : {"notes.txt", "save.bzs.new"}) fs::remove(dir.path() / name);
  }
}

struct LinkCase {
  const char* name;
  const char* linkTo;              // what save.bzs leads to, from the game folder
  const char* target;              // the file that receives the save, from the game folder
  std::vector<std::string> saves;  // the files in saves/ afterwards
};

TEST_F(WalkTest, ASaveThatIsALinkIsWrittenThroughAndTheLinkStays) {
  const std::vector<std::string> usual = {"chain", "mine.bzs"};
  const std::vector<LinkCase> cases = {
      {"a link into another folder", "saves/mine.bzs", "saves/mine.bzs", usual},
      {"a link that leads to another link", "saves/chain", "saves/mine.bzs", usual},
      {"a link by its full path", "", "saves/mine.bzs", usual},
      {"a link to a file that is not there, in a folder that is, makes the file",
       "saves/new.bzs",
       "saves/new.bzs",
       {"chain", "mine.bzs", "new.bzs"}},
  };
  fs::create_directory(dir.path() / "saves");
  fs::create_symlink("mine.bzs", dir.path() / "saves/chain");  // relative to the link's own folder
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("saves/mine.bzs", "old save");
    fs::remove(dir.path() / "saves/new.bzs");
    fs::remove(dir.path() / "save.bzs");
    fs::create_symlink(*c.linkTo ? fs::path(c.linkTo) : dir.path() / c.target,
                       dir.path() / "save.bzs");
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    saveGame();
    EXPECT_TRUE(fs::is_symlink(dir.path() / "save.bzs"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "save.bzs"),
              *c.linkTo ? fs::path(c.linkTo) : dir.path() / c.target);
    EXPECT_EQ(dir.read(c.target), kExample);
    EXPECT_EQ(filesIn(dir.path() / "saves"), c.saves);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"save.bzs", "saves", "test.bzm"}));
  }
}

struct BadLinkCase {
  const char* name;
  const char* linkTo;
  const char* message;
  const char* beside = nullptr;  // a file of the player's in the game folder, left as it is
};

TEST_F(WalkTest, ASaveThatIsALinkIntoNoFolderOrToAFolderReplacesNothing) {
  const std::vector<BadLinkCase> cases = {
      {"a link into a folder that is not there", "nowhere/gone.bzs", "Path not found"},
      {"a link to a folder", "saves", "Path/File access error"},
      // Refused before any temporary file: one of that name would be taken for a leftover.
      {"a link to a folder beside a file of its name and .new", "saves", "Path/File access error",
       "saves.new"},
      {"a link to itself", "save.bzs", "Path not found"},
  };
  fs::create_directory(dir.path() / "saves");
  for (const BadLinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path() / "save.bzs");
    fs::create_symlink(c.linkTo, dir.path() / "save.bzs");
    std::vector<std::string> files = {"save.bzs", "saves", "test.bzm"};
    if (c.beside) {
      dir.write(c.beside, "the player's notes");
      files.insert(files.begin() + 2, c.beside);
    }
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    try {
      saveGame();
      ADD_FAILURE() << "saved";
    } catch (const PcError& e) {
      EXPECT_EQ(e.message, c.message);
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "save.bzs"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "save.bzs"), c.linkTo);
    EXPECT_EQ(filesIn(dir.path()), files);
    EXPECT_TRUE(fs::is_empty(dir.path() / "saves"));
    if (c.beside) {
      EXPECT_EQ(dir.read(c.beside), "the player's notes");
      fs::remove(dir.path() / c.beside);
    }
  }
}

struct ModeCase {
  const char* name;
  const char* linkTo;  // what save.bzs leads to; empty: no link
  int oldMode;         // the mode of the file replaced; -1: there is none
  mode_t umask;
  mode_t newMode;
};

TEST_F(WalkTest, ASaveKeepsTheModeOfTheFileItReplaces) {
  const std::vector<ModeCase> cases = {
      {"a save its player alone may read stays so", "", 0600, 022, 0600},
      {"a save others may write stays so", "", 0666, 022, 0666},
      {"a first save takes the mode of any new file", "", -1, 022, 0644},
      {"a first save under a stricter umask", "", -1, 077, 0600},
      {"the file a link leads to keeps its mode", "mine.bzs", 0640, 022, 0640},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"save.bzs", "mine.bzs"}) fs::remove(dir.path() / name);
    const std::string file = *c.linkTo ? c.linkTo : "save.bzs";
    if (*c.linkTo) fs::create_symlink(c.linkTo, dir.path() / "save.bzs");
    if (c.oldMode >= 0) {
      dir.write(file, "old save");
      ::chmod(file.c_str(), static_cast<mode_t>(c.oldMode));
    }
    const mode_t oldUmask = ::umask(c.umask);
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    saveGame();
    ::umask(oldUmask);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.newMode);
    EXPECT_EQ(dir.read(file), kExample);
  }
}

struct InPlaceCase {
  const char* name;
  const char* linkTo;   // from the game folder, into the folder "locked" that may not be written
  const char* message;  // empty: saved
};

TEST_F(WalkTest, APlayersLinkIntoAFolderThatMayNotBeWrittenWritesTheFileInPlace) {
  const std::vector<InPlaceCase> cases = {
      {"a file the player may write is written in place", "locked/mine.bzs", ""},
      {"a file that is not there cannot be made", "locked/gone.bzs", "Permission denied"},
  };
  fs::permissions(dir.path(), fs::perms::all);
  fs::create_directory(dir.path() / "locked");
  // Longer than a save, so that a rest left behind would show.
  dir.write("locked/mine.bzs", std::string(100, 'o'));
  giveToOrdinaryUser(dir.path() / "locked/mine.bzs");
  fs::permissions(dir.path() / "locked", kReadOnlyFolder);
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path() / "save.bzs");
    fs::create_symlink(c.linkTo, dir.path() / "save.bzs");
    giveToOrdinaryUser(dir.path() / "save.bzs");
    gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
    std::string message;
    try {
      AsOrdinaryUser user;
      saveGame();
    } catch (const PcError& e) {
      message = e.message;
    }
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "save.bzs"));
    EXPECT_EQ(filesIn(dir.path() / "locked"), (std::vector<std::string>{"mine.bzs"}));
  }
  EXPECT_EQ(dir.read("locked/mine.bzs"), kExample);
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

// Whether the process has the file of this path open, under another descriptor than this one.
bool holdsOpen(pid_t process, const fs::path& file, int besides) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", ec))
    if (fd.path().filename() != std::to_string(besides) && fs::read_symlink(fd.path(), ec) == file)
      return true;
  return false;
}

// Waits for the process to end by itself, for at most half a minute (a save that waits for ever
// must fail the test, not hang it); its exit status, or -1 when it had to be killed.
int exitOf(pid_t process) {
  for (int wait = 0; wait < 30000; ++wait) {
    int status = 0;
    if (::waitpid(process, &status, WNOHANG) == process)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(process, SIGKILL);
  ::waitpid(process, nullptr, 0);
  return -1;
}

struct OtherGameCase {
  const char* name;
  bool putsItsSaveInPlace;  // the other game finishes its save while this one waits for it
  std::vector<std::string> files;
};

// Another game of the same player, in the middle of its own save, holds the temporary file.
TEST_F(WalkTest, AnotherGameOfThePlayerSavingAtOnceNeitherMixesWithNorStopsTheSave) {
  const std::vector<OtherGameCase> cases = {
      {"it puts its save in place meanwhile: this save makes a temporary file anew",
       true,
       {"save.bzs", "test.bzm"}},
      {"it holds the file past a moment: this save goes on under a name of its own",
       false,
       {"save.bzs", "save.bzs.new", "test.bzm"}},
  };
  const fs::path temporary = dir.path() / "save.bzs.new";
  for (const OtherGameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A busy machine may keep this test from looking before the save has given up waiting (and
    // gone on under a private name): such a round proves nothing and is played again.
    for (int round = 0; round < 20; ++round) {
      dir.write("save.bzs", "old save");
      dir.write("save.bzs.new", "the other game's save");
      // Far above the descriptors a save opens, so that the copy the save's process inherits
      // is told apart from the file it opens itself.
      const int opened = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC);
      const int other = ::fcntl(opened, F_DUPFD_CLOEXEC, 100);
      ::close(opened);
      ASSERT_GE(other, 0);
      ASSERT_EQ(::flock(other, LOCK_EX), 0);
      gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
      const pid_t game = ::fork();
      ASSERT_GE(game, 0);
      if (game == 0) {
        ::close(other);  // the lock is the other game's alone: a copy here would hold it too
        try {
          saveGame();
        } catch (const PcError&) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      for (int wait = 0; wait < 10000 && !holdsOpen(game, temporary, other); ++wait)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      // The save is held still while the other game finishes, so that it finds the file put
      // in place however slowly this test comes round to it.
      bool waiting = true;
      if (c.putsItsSaveInPlace) {
        ::kill(game, SIGSTOP);
        int status = 0;
        ::waitpid(game, &status, WUNTRACED);
        waiting = holdsOpen(game, temporary, other);
        if (waiting) {
          ASSERT_EQ(::rename("save.bzs.new", "save.bzs"), 0);
        }
        ::close(other);
        ::kill(game, SIGCONT);
      }
      EXPECT_EQ(exitOf(game), 0) << "the save failed or waited";
      if (!c.putsItsSaveInPlace) ::close(other);
      if (waiting) {
        EXPECT_EQ(dir.read("save.bzs"), kExample) << "the second save is the last";
        EXPECT_EQ(filesIn(dir.path()), c.files);
        if (!c.putsItsSaveInPlace) {
          EXPECT_EQ(dir.read("save.bzs.new"), "the other game's save");
        }
      }
      fs::remove(temporary);
      if (waiting) break;
    }
  }
}

TEST_F(WalkTest, ASaveIntoAGameFolderThatVanishedIsAPathNotFound) {
  fs::remove_all(dir.path());  // the game's current folder goes while the game runs
  gameState() = record(100, 0, 32, 36, 0, 0, 20, 10, 20, 10);
  try {
    saveGame();
    ADD_FAILURE() << "saved";
  } catch (const PcError& e) {
    EXPECT_EQ(e.message, "Path not found");
  }
  EXPECT_FALSE(fs::exists(dir.path()));
}

// The whole program: each failure ends the run through the fatal stop with its cause on screen,
// and the old save stays whole with nothing beside it.
struct GameFaultCase {
  const char* name;
  fs::perms folder;
  fs::perms oldSave;
  rlim_t sizeLimit;  // the largest file the game may write
  const char* message;
};

TEST(SaveInTheGame, AFailedSaveIsAFatalStopWithItsCause) {
  const rlim_t unlimited = RLIM_INFINITY;
  const std::vector<GameFaultCase> cases = {
      {"a read-only save file",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
           fs::perms::others_read | fs::perms::others_exec,
       fs::perms::owner_read, unlimited, "Permission denied"},
      {"a read-only folder", kReadOnlyFolder, fs::perms::all, unlimited, "Permission denied"},
      {"a disk that fills midway", fs::perms::all, fs::perms::all, 30, "Disk full"},
      {"no file may be written at all (ulimit -f 0)", fs::perms::all, fs::perms::all, 0,
       "Disk full"},
  };
  for (const GameFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    copyGameFilesWithPictures(dir);
    const std::vector<std::string> files = [&] {
      dir.write("save.bzs", "old save");
      return filesIn(dir.path());
    }();
    fs::permissions(dir.path() / "save.bzs", c.oldSave);
    fs::permissions(dir.path(), c.folder);
    ScriptedHost host;
    passStartUp(host).line("1").line("1").type(" ").type("s").type(" ");
    GameRun run;
    {
      AsOrdinaryUser user;
      FileSizeLimit limit(c.sizeLimit);
      run = runGame(host);
    }
    EXPECT_FALSE(run.scriptRanOut);
    const std::string& last = host.screens().back().text();
    EXPECT_NE(last.find(std::string(c.message) + " in module BZTRD    at address "),
              std::string::npos)
        << last;
    EXPECT_NE(last.find("Hit any key to return to system"), std::string::npos);
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(dir.path() / "save.bzs", fs::perms::owner_all);
    EXPECT_EQ(dir.read("save.bzs"), "old save");
    EXPECT_EQ(filesIn(dir.path()), files);
  }
}

}  // namespace
