// SPDX-License-Identifier: MIT
// Where the PC's bare file names lead.
#pragma once

#include <string>

// The folders the PC's bare file names lead to, chosen by the program entry before the run and
// kept by the PC (pc().folders), which hands them to every file operation. An empty folder is
// the current one.
struct FileFolders {
  std::string gameDir;  // the game files: the map and the pictures
  std::string saveDir;  // where files are written; empty: the game folder
};
