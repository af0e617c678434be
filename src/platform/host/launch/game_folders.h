// SPDX-License-Identifier: MIT
// Choosing the game folder and the save folder before the run, and telling the player where the
// game looked when one of its files fails.
#pragma once

#include <string>

#include "platform/files/files.h"

// What the choice of folders depends on.
struct FolderPlaces {
  std::string dataOption{};    // the folder given with --data, or empty
  std::string dataVariable{};  // the environment's BZTRD_DATA, or empty
  std::string currentDir{};    // the folder the program was started in
  std::string buildDataDir{};  // the data folder of the build tree the program runs from, or empty
  std::string installedDataDir{};  // the game files as installed with the program
  std::string xdgDataHome{};       // the environment's XDG_DATA_HOME, or empty
  std::string homeDir{};           // the player's home folder, or empty
};

// The places of this run: the environment, the current folder and the program's own folder
// (installedFromProgram is the installed game folder relative to the program's folder).
FolderPlaces thisRunsPlaces(const std::string& dataOption, const std::string& installedFromProgram);

struct FolderChoice {
  FileFolders folders;
  std::string error;  // why the folders given cannot be used; empty when they can
};

// The game folder is the first of: --data, BZTRD_DATA, the current folder when it holds the map
// test.bzm, the build tree's data folder, the installed data folder. A folder given by --data or
// BZTRD_DATA must be an existing folder. Saves go to the game folder when the player may write
// there and it is not the installed data folder (whoever the player is, root included),
// otherwise to XDG_DATA_HOME/bztrd (~/.local/share/bztrd when it is not set). Folders are
// absolute.
FolderChoice chooseFileFolders(const FolderPlaces& places);

// The search order, as --help lists it, with this run's installed game folder.
std::string folderSearchHelp(const FolderPlaces& places);

// The line for standard error after a file stopped the run: the file, the folder it was looked
// for in, and how to choose another game folder.
std::string fileFailureLine(const std::string& path);
