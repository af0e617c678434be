// SPDX-License-Identifier: MIT
// Bare file names in the game folder and the save folder: where reads and writes go, the save
// folder made when first needed, and failures that name the file's path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>

#include "platform/files/files.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"
#include "support/as_ordinary_user.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// A run whose files lead to these folders.
struct Folders {
  ScriptedHost host;
  // The calls below take their folders from pc().folders, which this start sets, so a Folders must
  // be built before them.
  explicit Folders(FileFolders f) { Run::start(host, {std::move(f)}); }
};

// Hands back a copy of the error for the checks that follow. The stack is unwound before the
// catch, so what the access held, such as the AsOrdinaryUser in the last test, is already gone
// when the error is returned. An access that throws nothing fails the test and gives an empty
// PcError.
PcError failureOf(const std::function<void()>& access) {
  try {
    access();
  } catch (const PcError& error) {
    return error;
  }
  ADD_FAILURE() << "no failure";
  return {};
}

TEST(FileFolders, BareNamesLeadToTheFolders) {
  GameDir dir;
  const std::string game = (dir.path() / "game").string(), saves = (dir.path() / "saves").string();
  fs::create_directories(game);
  // The save folder is never made in this test: working out a path for reading or writing does not
  // need it to exist.
  dir.write("game/test.bzm", "in the game folder");
  struct Case {
    const char* what;
    FileFolders folders;
    const char* name;
    std::string read, written;
  };
  const Case cases[] = {
      {"no folders: the current one", {}, "test.bzm", "test.bzm", "test.bzm"},
      {"the game folder alone", {game, {}}, "save.bzs", game + "/save.bzs", game + "/save.bzs"},
      {"a trailing slash", {game + "/", {}}, "save.bzs", game + "/save.bzs", game + "/save.bzs"},
      {"the save folder is written to; a file missing there is read from the game folder",
       {game, saves},
       "test.bzm",
       game + "/test.bzm",
       saves + "/test.bzm"},
      {"a path is taken as it is", {game, saves}, "/tmp/x.bmp", "/tmp/x.bmp", "/tmp/x.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders(c.folders);
    EXPECT_EQ(readPath(pc().folders, c.name), c.read);
    EXPECT_EQ(writePath(pc().folders, c.name), c.written);
  }
}

TEST(FileFolders, TheSaveFolderIsMadeForThePlayerAloneAndNeverRead) {
  GameDir dir;
  const std::string game = (dir.path() / "game").string(),
                    saves = (dir.path() / "home/.local/share/bztrd").string();
  fs::create_directories(game);
  dir.write("game/save.bzs", "old save beside the game files");
  // The map is in the game folder from the start, and a different one of the same name goes into
  // the save folder further down, so the two can be told apart by content.
  dir.write("game/test.bzm", "the game's map");
  Folders folders({game, saves});
  replaceFile(pc().folders, "save.bzs", "new save\r\n");
  struct stat st {};
  // An assertion that ends the test, since st holds nothing to check when the folder was not made.
  ASSERT_EQ(stat(saves.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(dir.read("home/.local/share/bztrd/save.bzs"), "new save\r\n");
  // Replacing a save leaves the file of the same name beside the game files untouched.
  EXPECT_EQ(dir.read("game/save.bzs"), "old save beside the game files");
  // A map in the save folder does not stand in for the game's own.
  dir.write("home/.local/share/bztrd/test.bzm", "another map");
  EXPECT_EQ(readPath(pc().folders, "test.bzm"), game + "/test.bzm");
  InputFile file(pc().folders, "test.bzm");
  // 't' begins "the game's map"; the map in the save folder would give 'a'.
  EXPECT_EQ(file.next(), 't');
}

TEST(FileFolders, FailuresNameThePathOfTheFile) {
  GameDir dir;
  const std::string game = (dir.path() / "game").string();
  fs::create_directories(game);
  // With no save folder given, the name in the error is the game folder's path joined to the bare
  // name.
  Folders folders({game, {}});
  const PcError missing = failureOf([] { InputFile file(pc().folders, "qvr.bmp"); });
  EXPECT_EQ(missing.message, "File not found");
  EXPECT_EQ(missing.file, game + "/qvr.bmp");
}

TEST(FileFolders, ASaveFolderThatCannotBeMadeOrWrittenSaysWhy) {
  GameDir dir;
  const fs::path& root = dir.path();
  fs::permissions(root, fs::perms::all);  // the ordinary user below may look in
  fs::create_directories(root / "game");
  // Makes "locked" and "locked/bztrd" together while both may still be written; "locked/new" is
  // left out on purpose, as one case needs it missing.
  fs::create_directories(root / "locked/bztrd");
  dir.write("blocker", "a file where the save folder should be");
  struct Case {
    const char* what;
    fs::path saves;
    const char* message;
  };
  const Case cases[] = {
      {"a file in the way", root / "blocker/bztrd", "Path not found"},
      {"a data folder that may not be written, where the folder would be made",
       root / "locked/new/bztrd", "Permission denied"},
      {"a save folder that may not be written", root / "locked/bztrd", "Permission denied"},
  };
  // Nobody may write in the game folder nor in "locked" (the tests may run as root).
  for (const fs::path& folder : {root / "locked", root / "locked/bztrd", root / "game"})
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folders folders({(root / "game").string(), c.saves.string()});
    const PcError failure = failureOf([] {
      // Root is not held back by permission bits, so the write is tried as an ordinary user. The
      // object lives inside the lambda, so the checks and the permission changes below run after
      // it has ended.
      AsOrdinaryUser user;
      replaceFile(pc().folders, "save.bzs", "x");
    });
    EXPECT_EQ(failure.message, c.message);
    // The error names the file in the save folder, not one in the game folder: a save that fails
    // there is not sent elsewhere.
    EXPECT_EQ(failure.file, (c.saves / "save.bzs").string());
  }
  // A refused write leaves nothing behind, neither a half-made chain of folders nor a partial file
  // in the folder that was there before.
  EXPECT_FALSE(fs::exists(root / "locked/new"));
  EXPECT_TRUE(fs::is_empty(root / "locked/bztrd"));
  // Entries can be removed only from a folder that may be written, so without this an ordinary
  // user could not delete "locked/bztrd" afterwards.
  for (const fs::path& folder : {root / "locked", root / "locked/bztrd", root / "game"})
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
