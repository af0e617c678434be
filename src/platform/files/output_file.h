// SPDX-License-Identifier: MIT
// A file a session writes (a recording, a screen list), each line on disk as it is written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/line_file.h"

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file, or empties it. Refused, with the reason in error and the file left as it
  // was, when it cannot be made or when it is one of the files `others` (by what it is, whatever
  // name reaches it: a file being read must not be written over).
  bool create(const std::string& name, const std::vector<FileIdentity>& others, std::string& error);
  // Removes the file again when create() made it (nothing of the player's is lost): for a
  // session refused after its files were made.
  void removeIfMade();
  bool isOpen() const { return file_ != nullptr; }
  const FileIdentity& identity() const { return identity_; }
  const std::string& name() const { return name_; }
  // Writes the text and hands it to the system at once, so that a run cut off by a signal or
  // a closed terminal leaves every line written up to then whole. False with the game's message
  // for the failure ("Disk full", ...) in error.
  bool write(std::string_view text, std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  FileIdentity identity_;
  bool made_ = false;
};
