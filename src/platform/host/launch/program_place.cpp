// SPDX-License-Identifier: MIT
// Finding the running program's folder and what lies relative to it.
#include "platform/host/launch/program_place.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <fstream>

// Asks the system for the path of the running executable, so that what is found does not depend on
// the current folder. The search by relative paths starts from that folder, while the build tree
// search is given its folder by the caller. Each function returns an empty string when it finds
// nothing.
std::string programDir() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  const std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

std::string firstBesideProgram(std::initializer_list<std::string> relativePaths) {
  const std::string folder = programDir();
  for (const std::string& relative : relativePaths) {
    std::string path =
        relative.starts_with("/") ? relative : std::string(folder).append("/").append(relative);
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return {};
}

std::string buildTreeDataDir(const std::string& programFolder) {
  // CMake records the checkout of a build tree in the tree's cache.
  std::ifstream cache(programFolder + "/CMakeCache.txt");
  const std::string key = "bztrd_SOURCE_DIR:STATIC=";
  for (std::string line; std::getline(cache, line);)
    if (line.starts_with(key)) {
      // The first line with the key decides: after the key, /src/game gives /src/game/data, or an
      // empty result when that is not a folder.
      const std::string data = line.substr(key.size()) + "/data";
      struct stat st {};
      return stat(data.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? data : std::string();
    }
  return {};
}
