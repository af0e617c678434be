// SPDX-License-Identifier: MIT
// A file made whole beside the one it replaces and put in its place by a rename: the way every
// file the game writes reaches its name (see replaceFile).
#pragma once

#include <string>

#include "platform/files/file_target.h"

class Replacement {
 public:
  // Finds the file this path replaces (see findTarget, which raises its failures); nothing is
  // made yet. A file there that may not be written raises "Permission denied" or its reason.
  explicit Replacement(const std::string& path, int folderError = 0);
  // The new file, unless it was put in place, is removed: the old one stays as it was.
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // What is replaced, where the path leads.
  const FileTarget& target() const { return target_; }
  // Makes the new file beside it (see replaceFile) and gives its descriptor, which stays this
  // object's. Raises a PcError naming the target when no file can be made there.
  int begin();
  // The new file reaches the disk, takes the old one's mode and its name, and the folder reaches
  // the disk. Raises a PcError naming the target on a failure, and removes the new file.
  void place();

 private:
  FileTarget target_;
  Descriptor file_;
  std::string name_;  // the new file's name in the target's folder
  bool placed_ = false;
};
