// SPDX-License-Identifier: MIT
// Saving among other users: in a shared sticky folder, another user's link, lock or planted file
// makes the player's save neither write outside its folder, nor wait, nor fail. Each side is a
// process of its own under a user id of its own, so the system's permissions apply as they do
// between two players; this needs root to set up, and is skipped without it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "explore/continue_game.h"
#include "explore/save_game.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// Two ordinary users of no other use on the machine: the player and the one who attacks.
constexpr uid_t kPlayer = 64051;
constexpr uid_t kOther = 64052;

// Becomes the user for good, without root's groups.
void become(uid_t user) {
  if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
      ::setresuid(user, user, user) != 0)
    ::_exit(100);
}

// Runs the step as the user in a process of its own; with `stays` the process lives on after
// the step (holding what it opened) until it is killed. Returns the process once the step is
// done; the step's failure fails the test.
pid_t runAs(uid_t user, const std::function<bool()>& step, bool stays) {
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  const pid_t process = ::fork();
  if (process == 0) {
    become(user);
    const char done = step() ? 'y' : 'n';
    (void)!::write(ready[1], &done, 1);
    if (stays) ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char done = 0;
  EXPECT_EQ(::read(ready[0], &done, 1), 1);
  EXPECT_EQ(done, 'y') << "the other user's step failed";
  ::close(ready[0]);
  return process;
}

// The step of the player's game, in a process of its own as the player. Returns what the step
// says. A step still not done after half a minute counts as waiting for ever.
std::string playerDoes(const std::function<std::string()>& step) {
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  const pid_t game = ::fork();
  if (game == 0) {
    become(kPlayer);
    const std::string message = step();
    (void)!::write(report[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string message;
  for (int wait = 0; wait < 30000; ++wait) {
    int status = 0;
    if (::waitpid(game, &status, WNOHANG) == game) {
      char bytes[256];
      for (ssize_t n; (n = ::read(report[0], bytes, sizeof bytes)) > 0;)
        message.append(bytes, static_cast<std::size_t>(n));
      ::close(report[0]);
      return message;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(game, SIGKILL);
  ::waitpid(game, nullptr, 0);
  ::close(report[0]);
  return "the game waited for ever";
}

// The player's game saves into the folder. Returns the stop's message, or empty when the save
// was made.
std::string playerSaves(const fs::path& folder) {
  return playerDoes([&] {
    ScriptedHost host;
    Run::start(host, {.folders = {folder.string(), {}}});
    gameState() = GameState{100, 0, 32, 36, 0, 0, 20, 10, 20, 10};
    try {
      saveGame();
    } catch (const PcError& e) {
      return e.message;
    }
    return std::string();
  });
}

// The player's game reads the save in the folder to continue it, as `bztrd --continue` does.
// Returns the refusal, or empty when it can be continued.
std::string playerContinues(const fs::path& folder) {
  return playerDoes([&] {
    ScriptedHost host;
    Run::start(host, {.folders = {folder.string(), {}}});
    GameState saved;
    std::string bytes;
    return readSaveToContinue(bytes, saved);
  });
}

const std::string kSave =
    " 100 \r\n 0 \r\n 32 \r\n 36 \r\n 0 \r\n 0 \r\n 20 \r\n 10 \r\n 20 \r\n 10 \r\n";
constexpr const char* kNotes = "the player's own notes";

// Where two users meet: a shared folder as /tmp is, and the player's home with notes only the
// player may read.
struct SharedAndHome {
  fs::path shared, home, notes;
};

// Makes them in the folder.
SharedAndHome sharedAndHome(const GameDir& dir) {
  ::chmod(dir.path().c_str(), 0755);
  const fs::path shared = dir.path() / "shared", home = dir.path() / "home";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  fs::create_directory(home);
  const fs::path notes = home / "notes.txt";
  dir.write("home/notes.txt", kNotes);
  ::chown(home.c_str(), kPlayer, kPlayer);
  ::chown(notes.c_str(), kPlayer, kPlayer);
  ::chmod(notes.c_str(), 0600);
  return {shared, home, notes};
}

struct AttackCase {
  const char* name;
  // What the other user does in the shared folder, given the player's notes file.
  std::function<bool(const fs::path& shared, const fs::path& notes)> plant;
  bool holds;                       // the other user's process lives on, holding what it opened
  const char* message;              // the player's save stops with this; empty: it is made
  std::vector<std::string> shared;  // the files in the shared folder afterwards
};

TEST(SaveAmongOtherUsers, AnotherUsersLinkLockOrFileNeitherRedirectsNorBlocksTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users (CI runs the tests as root)";
  const auto linkTo = [](const char* name) {
    return [name](const fs::path& shared, const fs::path& notes) {
      return ::symlink(notes.c_str(), (shared / name).c_str()) == 0;
    };
  };
  const auto plainFile = [](const fs::path& shared, const fs::path&) {
    const int fd = ::open((shared / "save.bzs.new").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    return fd >= 0 && ::write(fd, "planted", 7) == 7 && ::close(fd) == 0;
  };
  const auto heldLock = [](const fs::path& shared, const fs::path&) {
    // The file stays open in this process: the lock lasts until it is killed.
    const int fd = ::open((shared / "save.bzs.new").c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
  };
  const auto pipeWithoutReader = [](const fs::path& shared, const fs::path&) {
    return ::mkfifo((shared / "save.bzs.new").c_str(), 0666) == 0;
  };
  const std::vector<AttackCase> cases = {
      {"a link at the save to the player's notes",
       linkTo("save.bzs"),
       false,
       "Permission denied",
       {"save.bzs"}},
      {"a link at the temporary file to the player's notes",
       linkTo("save.bzs.new"),
       false,
       "",
       {"save.bzs", "save.bzs.new"}},
      {"a plain file at the temporary file", plainFile, false, "", {"save.bzs", "save.bzs.new"}},
      {"a lock held on the temporary file", heldLock, true, "", {"save.bzs", "save.bzs.new"}},
      {"a pipe without a reader at the temporary file",
       pipeWithoutReader,
       false,
       "",
       {"save.bzs", "save.bzs.new"}},
  };
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    const SharedAndHome folders = sharedAndHome(dir);
    const fs::path &shared = folders.shared, &home = folders.home, &notes = folders.notes;

    const pid_t other = runAs(
        kOther, [&] { return c.plant(shared, notes); }, c.holds);
    EXPECT_EQ(playerSaves(shared), c.message);
    if (c.holds) ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);

    EXPECT_EQ(dir.read("home/notes.txt"), kNotes) << "the save was written outside its folder";
    struct stat st {};
    ASSERT_EQ(::stat(notes.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(filesIn(home), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(filesIn(shared), c.shared) << "nothing else is left in the shared folder";
    if (*c.message == 0) {
      ASSERT_EQ(::lstat((shared / "save.bzs").c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_uid, kPlayer);
      EXPECT_EQ(dir.read("shared/save.bzs"), kSave);
    } else {
      EXPECT_TRUE(fs::is_symlink(shared / "save.bzs")) << "the other user's link stays as it was";
    }
  }
}

// A link of root's is the system's own, as /dev/stdout is: the save goes where it leads.
TEST(SaveAmongOtherUsers, ALinkOfRootsIsFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users (CI runs the tests as root)";
  GameDir dir;
  ::chown(dir.path().c_str(), kPlayer, kPlayer);
  dir.write("mine.bzs", "old");
  ::chown((dir.path() / "mine.bzs").c_str(), kPlayer, kPlayer);
  fs::create_symlink("mine.bzs", dir.path() / "save.bzs");  // made by root, the tests' user
  EXPECT_EQ(playerSaves(dir.path()), "");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "save.bzs"));
  EXPECT_EQ(dir.read("mine.bzs"), kSave);
}

// What another user plants at save.bzs in a shared folder makes the player's --continue neither
// read it, nor wait, nor quote a byte of the file it leads to.
TEST(SaveAmongOtherUsers, AnotherUsersLinkOrPipeIsNeverReadToContinue) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users (CI runs the tests as root)";
  const struct {
    const char* name;
    std::function<bool(const fs::path& save, const fs::path& notes)> plant;
    const char* why;
  } cases[] = {
      {"a link to the player's notes",
       [](const fs::path& save, const fs::path& notes) {
         return ::symlink(notes.c_str(), save.c_str()) == 0;
       },
       "Permission denied"},
      {"a FIFO",
       [](const fs::path& save, const fs::path&) { return ::mkfifo(save.c_str(), 0666) == 0; },
       "Path/File access error"},
      {"a link to the terminal",
       [](const fs::path& save, const fs::path&) {
         return ::symlink("/dev/tty", save.c_str()) == 0;
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    const SharedAndHome folders = sharedAndHome(dir);
    const fs::path &shared = folders.shared, &notes = folders.notes;
    const fs::path save = shared / "save.bzs";
    ::waitpid(runAs(
                  kOther, [&] { return c.plant(save, notes); }, false),
              nullptr, 0);
    EXPECT_EQ(playerContinues(shared),
              "cannot continue the saved game " + save.string() + ": " + c.why);
  }
}

}  // namespace
