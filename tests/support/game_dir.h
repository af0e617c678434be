// SPDX-License-Identifier: MIT
// A fresh temporary folder as the current directory, holding the game files a test needs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class GameDir {
 public:
  // Enters a new empty folder; the old current directory comes back when the GameDir goes.
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file into the folder.
  void write(const std::string& name, std::string_view bytes) const;
  // Copies a shipped game file from data/ into the folder.
  void copyGameFile(const std::string& name) const;
  // Copies all shipped game files.
  void copyGameFiles() const;
  // The bytes of a file in the folder; empty when it is missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The names of the files in a folder, sorted.
std::vector<std::string> filesIn(const std::filesystem::path& folder);

// The path of a file in the source tree, e.g. sourcePath("data/test.bzm").
std::filesystem::path sourcePath(std::string_view relative);
