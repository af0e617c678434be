// SPDX-License-Identifier: MIT
// A file a session writes (a recording, a screen list), each line on disk as it is written.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/line_file.h"
#include "platform/files/replacement.h"

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Finds the file this name reaches (the player's own links followed, as a save does) and what
  // it is; nothing is opened for writing. Refused, with the reason in error, when it cannot be
  // written or when it is one of the files `others` (by what it is, whatever name reaches it:
  // a file being read or written must not be written over).
  bool aim(const std::string& name, const std::vector<FileIdentity>& others, std::string& error);
  // Makes the new file beside the one aimed at, which stays as it is until place(); a device or
  // a pipe (which no file replaces) is opened as it is, without waiting for a reader. False with
  // the reason in error.
  bool create(std::string& error);
  // The new file takes the place of the old one: from now on the lines written go under its
  // name. False with the reason in error.
  bool place(std::string& error);
  // Removes the new file when it was not put in place: the old file stays as it was.
  void abandon();
  bool isOpen() const { return file_ != nullptr; }
  // What the file aimed at is: its device and inode, or for a file not there yet its folder's
  // and its name.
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
  std::unique_ptr<Replacement> replacement_;  // none for a device or a pipe
};
