// SPDX-License-Identifier: MIT
// Bare file names in the game folder and the save folder: where reads and writes go, the save
// folder made when first needed, and failures that name the file's path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>

#include "platform/files.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc_error.h"
#include "record/run.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// A run whose files lead to these folders.
struct Folders {
  ScriptedHost host;
  // Starting the run is what puts the folders into effect: readPath, writePath, replaceFile and
  // InputFile take none here, so a Folders must be built before they are called.
  explicit Folders(FileFolders f) { Run::start(host, {std::move(f)}); }
};

// Returns a copy of the caught PcError so that message and file can be compared after the catch.
// If nothing is thrown the test is marked failed but goes on, with an empty PcError. Exceptions of
// other types pass through.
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
  // Just this one file exists. "save.bzs" is in neither folder and still gets a game path, and
  // "saves" is never made, so reading "test.bzm" there falls back to the game folder.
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
    EXPECT_EQ(readPath(c.name), c.read);
    EXPECT_EQ(writePath(c.name), c.written);
  }
}

TEST(FileFolders, TheSaveFolderIsMadeForThePlayerAloneAndReadFirst) {
  GameDir dir;
  // Neither the save folder nor its parents "home", ".local" and "share" exist yet, so the first
  // write has to make the whole chain.
  const std::string game = (dir.path() / "game").string(),
                    saves = (dir.path() / "home/.local/share/bztrd").string();
  fs::create_directories(game);
  dir.write("game/save.bzs", "old save beside the game files");
  Folders folders({game, saves});
  EXPECT_EQ(readPath("save.bzs"), game + "/save.bzs");
  replaceFile("save.bzs", "new save\r\n");
  struct stat st {};
  ASSERT_EQ(stat(saves.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode; 0700 is read, write and search for the owner
  // and nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(dir.read("home/.local/share/bztrd/save.bzs"), "new save\r\n");
  EXPECT_EQ(dir.read("game/save.bzs"), "old save beside the game files");
  EXPECT_EQ(readPath("save.bzs"), saves + "/save.bzs");
  InputFile file("save.bzs");
  // The first byte tells which copy was opened: 'n' from "new save", where the game folder's copy
  // starts with 'o'.
  EXPECT_EQ(file.next(), 'n');
}

TEST(FileFolders, FailuresNameThePathOfTheFile) {
  GameDir dir;
  const std::string game = (dir.path() / "game").string();
  fs::create_directories(game);
  dir.write("blocker", "a file where the save folder should be");
  // "blocker" is a plain file, so no folder can be made below it.
  Folders folders({game, (dir.path() / "blocker/bztrd").string()});
  const PcError missing = failureOf([] { InputFile file("qvr.bmp"); });
  EXPECT_EQ(missing.message, "File not found");
  EXPECT_EQ(missing.file, game + "/qvr.bmp");
  const PcError unwritable = failureOf([] { replaceFile("save.bzs", "x"); });
  EXPECT_EQ(unwritable.message, "Path not found");
  EXPECT_EQ(unwritable.file, (dir.path() / "blocker/bztrd/save.bzs").string());
}

}  // namespace
