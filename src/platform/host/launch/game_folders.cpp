// SPDX-License-Identifier: MIT
// The game folder from the command line, the environment, the current folder, the build tree or
// the installation; the save folder beside the game files or in the player's data folder.
#include "platform/host/launch/game_folders.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "platform/host/launch/program_place.h"

namespace fs = std::filesystem;

namespace {

// The map, and the list of all the game files, from the build's one list of them.
constexpr const char* kMapFile = BZTRD_MAP_FILE;
constexpr const char* kGameFileList = BZTRD_GAME_FILE_LIST;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : value;
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = pw->pw_dir;
  return home;
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// Whether the two paths name one folder, however each is written.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// The folder as an absolute path without "." or "..", whether or not it exists. The names are
// taken as written, as a shell's cd takes them: the links on the way are left for the system to
// follow at each use, with its protection of links in shared folders, not resolved here.
std::string absoluteFolder(const std::string& path) {
  std::error_code ec;
  std::string full = fs::absolute(path, ec).lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

// The game folder, or an error when a folder given by the player does not exist.
FolderChoice gameFolder(const FolderPlaces& p) {
  const auto given = [](const std::string& folder, const std::string& how) {
    if (isFolder(folder)) return FolderChoice{{absoluteFolder(folder), {}}, {}};
    std::error_code ec;
    const char* what = fs::exists(folder, ec) ? ": not a folder" : ": no such folder";
    return FolderChoice{{}, how + folder + what};
  };
  if (!p.dataOption.empty()) return given(p.dataOption, "--data ");
  if (!p.dataVariable.empty()) return given(p.dataVariable, "BZTRD_DATA=");
  std::error_code ec;
  if (!p.currentDir.empty() && fs::is_regular_file(fs::path(p.currentDir) / kMapFile, ec))
    return {{absoluteFolder(p.currentDir), {}}, {}};
  if (isFolder(p.buildDataDir)) return {{absoluteFolder(p.buildDataDir), {}}, {}};
  return {{absoluteFolder(p.installedDataDir), {}}, {}};
}

}  // namespace

std::string folderSearchHelp(const FolderPlaces& places) {
  // A build that was never installed has no installed game files: its folder is not named.
  const std::string installed =
      isFolder(places.installedDataDir) ? absoluteFolder(places.installedDataDir) : "not installed";
  return std::string("The game files (") + kGameFileList +
         ") are taken from the first of:\n"
         "  the folder given with --data DIR; the folder in the environment variable BZTRD_DATA;\n"
         "  the current folder when it holds " +
         kMapFile +
         "; the data folder of the checkout when bztrd\n"
         "  runs from its build folder; the installed game files (" +
         installed +
         ").\n"
         "The game saves to save.bzs in the game folder when you may write there and it is not\n"
         "the installed one, otherwise in $XDG_DATA_HOME/bztrd (~/.local/share/bztrd when\n"
         "XDG_DATA_HOME is not set).\n";
}

FolderPlaces thisRunsPlaces(const std::string& dataOption,
                            const std::string& installedFromProgram) {
  const std::string program = programDir();
  std::error_code ec;
  return {
      .dataOption = dataOption,
      .dataVariable = environment("BZTRD_DATA"),
      .currentDir = fs::current_path(ec).string(),
      .buildDataDir = buildTreeDataDir(program),
      .installedDataDir = program + "/" + installedFromProgram,
      .xdgDataHome = environment("XDG_DATA_HOME"),
      .homeDir = homeFolder(),
  };
}

FolderChoice chooseFileFolders(const FolderPlaces& places) {
  FolderChoice choice = gameFolder(places);
  if (!choice.error.empty()) return choice;
  const std::string& game = choice.folders.gameDir;
  // The installed game files belong to the system's packages, never to a player: even someone
  // who may write there (root) saves in their own folder.
  const bool installed = sameFolder(game, places.installedDataDir);
  if (!installed && isFolder(game) && access(game.c_str(), W_OK) == 0) return choice;
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (places.xdgDataHome.starts_with("/"))
    choice.folders.saveDir = absoluteFolder(places.xdgDataHome + "/bztrd");
  else if (!places.homeDir.empty())
    choice.folders.saveDir = absoluteFolder(places.homeDir + "/.local/share/bztrd");
  return choice;
}

std::string fileFailureLine(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder =
      slash == std::string::npos ? "the current folder" : "the folder " + path.substr(0, slash);
  return "bztrd: the file was " + name + " in " + folder +
         "; choose the game folder with --data DIR (bztrd --help tells where the game looks)";
}
