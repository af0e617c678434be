// SPDX-License-Identifier: MIT
// Temporary game folders for tests.
#include "support/game_dir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

// The current directory belongs to the whole process, so two of these folders alive at once must
// go in reverse order of their making, or the wrong directory comes back.
GameDir::GameDir() : previous_(fs::current_path()) {
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("bztrd-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path_);
  fs::current_path(path_);
}

GameDir::~GameDir() {
  // The process steps out of the folder before it is deleted, so that it isn't left in a directory
  // that no longer exists.
  fs::current_path(previous_);
  // With an error code the two calls below report failure there instead of throwing out of a
  // destructor, which would end the test program.
  std::error_code ec;
  // A test may have made the folder read-only; make it writable again so it can go.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void GameDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameDir::copyGameFile(const std::string& name) const {
  fs::copy_file(sourcePath("data") / name, path_ / name, fs::copy_options::overwrite_existing);
}

void GameDir::copyGameFiles() const {
  for (const auto& entry : fs::directory_iterator(sourcePath("data")))
    fs::copy_file(entry.path(), path_ / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
}

std::string GameDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  // A missing file gives nothing to insert, so the result is the same as for an empty file;
  // exists() tells the two apart.
  s << in.rdbuf();
  return s.str();
}

bool GameDir::exists(const std::string& name) const { return fs::exists(path_ / name); }

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so sorting lets tests compare the list directly.
  std::sort(names.begin(), names.end());
  return names;
}

fs::path sourcePath(std::string_view relative) { return fs::path(BZTRD_SOURCE_DIR) / relative; }
