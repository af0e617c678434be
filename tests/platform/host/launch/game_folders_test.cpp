// SPDX-License-Identifier: MIT
// The game folder and the save folder chosen before the run, in their order, and the line that
// tells the player where a failing file was looked for.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host/launch/game_folders.h"
#include "platform/host/launch/program_place.h"
#include "support/as_ordinary_user.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

// Checks how the game and save folders are picked before a run and what the player is told about
// them. chooseFileFolders goes through a FolderPlaces in a fixed order and returns the folders or
// an error; thisRunsPlaces and buildTreeDataDir find values for such places in the environment and
// in a build's cache, while folderSearchHelp and fileFailureLine make the texts. GameDir makes its
// folder the current one, so a test must create it before using relative names. Some tests also
// change the user or HOME for the whole process, through objects that must live as long as the
// change is needed.
TEST(GameFolders, TheFirstPlaceThatAppliesIsTheGameFolder) {
  GameDir dir;
  const std::string root = dir.path().string();
  for (const char* folder : {"option", "variable", "here", "build-data", "installed", "empty"})
    fs::create_directories(dir.path() / folder);
  // Every folder exists, so existence does not decide the cases. The current folder counts only if
  // it holds this map, which "empty" lacks.
  dir.write("here/test.bzm", "map");
  const FolderPlaces all{.dataOption = root + "/option",
                         .dataVariable = root + "/variable",
                         .currentDir = root + "/here",
                         .buildDataDir = root + "/build-data",
                         .installedDataDir = root + "/installed/../installed",
                         .xdgDataHome = {},
                         .homeDir = root};
  struct Case {
    const char* what;
    FolderPlaces places;
    std::string game;
    std::string saves;  // empty: beside the game files
  };
  // Copies of one full set, from which the lines below take away one more place at a time from the
  // top, so each case falls to the next place in the order. The last two are assigned again before
  // use.
  FolderPlaces noOption = all, noVariable = all, elsewhere = all, installed = all;
  noOption.dataOption.clear();
  noVariable.dataOption.clear();
  noVariable.dataVariable.clear();
  elsewhere = noVariable;
  elsewhere.currentDir = root + "/empty";
  installed = elsewhere;
  installed.buildDataDir.clear();
  // With no option or variable the current folder is chosen, but here it is the installation
  // itself. It must be recognised as such although the two paths are spelled differently, or saves
  // would go beside the installed files.
  FolderPlaces installedHere = noVariable;
  installedHere.currentDir = root + "/installed";
  dir.write("installed/test.bzm", "map");
  // xdgDataHome is empty, so the player's folder is built from homeDir, which is root here.
  const std::string players = root + "/.local/share/bztrd";
  FolderPlaces linked = all;
  // A relative link target is looked up from the link's own folder, so "linked" leads to
  // root/option.
  fs::create_directory_symlink("option", dir.path() / "linked");
  // The slash at the end is expected to be gone from the result while the link's name stays.
  linked.dataOption = root + "/linked/";
  // Every folder here may be written; only the installed one is never written to.
  const Case cases[] = {
      {"--data first", all, root + "/option", ""},
      {"then BZTRD_DATA", noOption, root + "/variable", ""},
      {"then the current folder when it holds the map", noVariable, root + "/here", ""},
      {"then the build tree's data", elsewhere, root + "/build-data", ""},
      {"then the installation, as a plain path, saving in the player's folder", installed,
       root + "/installed", players},
      {"the installation as the current folder still saves in the player's folder", installedHere,
       root + "/installed", players},
      {"a folder by a link keeps its name: the system follows the link at each use", linked,
       root + "/linked", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderChoice choice = chooseFileFolders(c.places);
    EXPECT_EQ(choice.error, "");
    EXPECT_EQ(choice.folders.gameDir, c.game);
    EXPECT_EQ(choice.folders.saveDir, c.saves);
  }
}

TEST(GameFolders, AFolderGivenThatIsNoFolderIsRefused) {
  GameDir dir;
  dir.write("plain", "a file, not a folder");
  struct Case {
    const char* what;
    std::string option, variable, error;
  };
  // The errors repeat the value as it was given, not made absolute, together with the option or
  // variable it came from.
  const Case cases[] = {
      {"--data of a missing folder", "no-such", "", "--data no-such: no such folder"},
      {"BZTRD_DATA of a missing folder", "", "/no/such/folder",
       "BZTRD_DATA=/no/such/folder: no such folder"},
      {"--data of a plain file", "plain", "", "--data plain: not a folder"},
      {"BZTRD_DATA of a plain file", "", "plain", "BZTRD_DATA=plain: not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lower places are real folders, so the error can only come from the one given; a wrong
    // choice is reported rather than passed over for the next place.
    const FolderPlaces places{.dataOption = c.option,
                              .dataVariable = c.variable,
                              .currentDir = dir.path().string(),
                              .installedDataDir = dir.path().string()};
    EXPECT_EQ(chooseFileFolders(places).error, c.error);
  }
  FolderPlaces places{.currentDir = dir.path().string(), .installedDataDir = dir.path().string()};
  // A relative --data is taken from the current folder and made absolute.
  fs::create_directory("mine");
  places.dataOption = "mine";
  EXPECT_EQ(chooseFileFolders(places).folders.gameDir, (dir.path() / "mine").string());
}

TEST(GameFolders, SavesGoToThePlayersDataFolderWhenTheGameFolderIsReadOnly) {
  GameDir dir;
  const std::string root = dir.path().string();
  fs::create_directory("readonly");
  // Takes the write permission from everyone, the owner included; this is what sends the saves to
  // the player's folder.
  chmod("readonly", 0555);
  // Root could write in the folder in spite of its mode, and the saves would then stay beside the
  // game files. It comes after the folder is made and its mode set.
  AsOrdinaryUser user;
  struct Case {
    const char* what;
    std::string xdg, home, saves;
  };
  // The name "bztrd" is added to XDG_DATA_HOME, or to .local/share in the home folder. The
  // relative "xdg" gives the same result as an empty one.
  const Case cases[] = {
      {"XDG_DATA_HOME", root + "/xdg", root, root + "/xdg/bztrd"},
      {"~/.local/share without XDG_DATA_HOME", "", root + "/home",
       root + "/home/.local/share/bztrd"},
      {"a relative XDG_DATA_HOME is ignored", "xdg", root + "/home",
       root + "/home/.local/share/bztrd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderPlaces places{.dataOption = root + "/readonly",
                              .currentDir = root,
                              .xdgDataHome = c.xdg,
                              .homeDir = c.home};
    const FolderChoice choice = chooseFileFolders(places);
    EXPECT_EQ(choice.folders.gameDir, root + "/readonly");
    EXPECT_EQ(choice.folders.saveDir, c.saves);
  }
  EXPECT_FALSE(fs::exists(root + "/xdg")) << "the save folder is made only when a file is written";
}

// Sets an environment variable (or unsets it, for nullptr) while it lives.
class Environment {
 public:
  // The old value is copied into a string because setenv and unsetenv may invalidate the pointer
  // getenv returned. old_ stays without a value if the variable was not set, which the destructor
  // must tell apart from one set to an empty string.
  Environment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // Puts back the old value, or removes the variable if there was none, so a later test sees the
  // environment as it was.
  ~Environment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly over a value set since.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(GameFolders, ThePlayersHomeIsHomeOrElseThePasswordFilesEntry) {
  const passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(entry, nullptr);
  // Copied at once, since getpwuid's result is in static storage that a later lookup may
  // overwrite.
  const std::string fromPasswordFile = entry->pw_dir;
  struct Case {
    const char* what;
    const char* home;
    std::string homeDir;
  };
  const Case cases[] = {
      {"HOME", "/somewhere/else", "/somewhere/else"},
      {"HOME unset", nullptr, fromPasswordFile},
      {"HOME empty", "", fromPasswordFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be set before thisRunsPlaces reads the environment; it is undone at the end of each
    // turn, so the cases do not affect each other.
    const Environment home("HOME", c.home);
    EXPECT_EQ(thisRunsPlaces({}, "../share/bztrd").homeDir, c.homeDir);
  }
}

TEST(GameFolders, TheBuildTreesDataFolderIsNamedInItsCache) {
  GameDir dir;
  fs::create_directories("checkout/data");
  fs::create_directory("build");
  // The source folder's entry comes second, so it has to be found among other entries. "checkout"
  // lies beside "build", not above it, so its path can be learned only from this cache.
  dir.write("build/CMakeCache.txt", "CMAKE_BUILD_TYPE:STRING=Release\nbztrd_SOURCE_DIR:STATIC=" +
                                        (dir.path() / "checkout").string() + "\n");
  EXPECT_EQ(buildTreeDataDir((dir.path() / "build").string()),
            (dir.path() / "checkout/data").string());
  EXPECT_EQ(buildTreeDataDir(dir.path().string()), "") << "no cache: no build tree";
  // The cache still names the checkout, so the empty result shows that the data folder itself is
  // looked for.
  fs::remove("checkout/data");
  EXPECT_EQ(buildTreeDataDir((dir.path() / "build").string()), "") << "a checkout without its data";
}

TEST(GameFolders, TheHelpNamesTheInstalledGameFilesOnlyWhenThereAreAny) {
  GameDir dir;
  fs::create_directories(dir.path() / "share/bztrd");
  // "bin" must exist for the system to follow "bin/../share/bztrd", the form the installed path
  // takes here.
  fs::create_directories(dir.path() / "bin");
  const std::string root = dir.path().string();
  struct Case {
    const char* what;
    std::string installed;
    std::string named;
  };
  const Case cases[] = {
      {"an installation", root + "/bin/../share/bztrd", "(" + root + "/share/bztrd)"},
      {"a build never installed", root + "/bin/../share/none", "(not installed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string help = folderSearchHelp({.installedDataDir = c.installed});
    EXPECT_NE(help.find("the installed game files " + c.named + ".\n"), std::string::npos) << help;
    // The folder that is not there must not be named at all, not even beside "(not installed)".
    EXPECT_EQ(help.find("none"), std::string::npos) << help;
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // help begins.
    EXPECT_EQ(help.rfind("The game files (test.bzm, qvr.bmp, bztrd.bmp, end.bmp) are taken", 0), 0u)
        << help;
  }
}

// The path is split at its last slash into folder and name; a bare name has no folder part and is
// said to be in the current folder. Neither file needs to exist.
TEST(GameFolders, AFailingFileIsNamedWithItsFolderAndTheWayToChooseAnother) {
  EXPECT_EQ(fileFailureLine("/usr/share/bztrd/qvr.bmp"),
            "bztrd: the file was qvr.bmp in the folder /usr/share/bztrd; choose the game folder "
            "with --data DIR "
            "(bztrd --help tells where the game looks)");
  EXPECT_EQ(
      fileFailureLine("save.bzs"),
      "bztrd: the file was save.bzs in the current folder; choose the game folder with --data DIR "
      "(bztrd --help tells where the game looks)");
}

}  // namespace
