// SPDX-License-Identifier: MIT
// The file a name reaches among other users: the player's own links and the system's (root's)
// followed, another user's never. Every file the game writes, and the save it continues, is found
// this way.
#pragma once

#include <sys/stat.h>
#include <string>
#include <utility>

// A descriptor closed when it goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file a path reaches: its folder, opened, and its name in that folder.
struct FileTarget {
  Descriptor folder;
  std::string folderPath;
  std::string name;
  bool exists = false;
  bool throughLink = false;  // reached through a link of the player's
  // A descriptor's link in /proc to a pipe or a socket (/dev/stdout in a pipeline): the file is
  // opened by following that link, the only way to it.
  bool descriptorLink = false;
  struct stat st {};  // what is there, not followed (when it exists)

  // The path of the file, for messages.
  std::string path() const;
};

// Finds the file this path reaches, following the links at its last name that are the player's
// own or root's. The folders on the way are opened by the system, whose own protection of links
// applies there; nothing is resolved by name behind its back. A missing file is found too (exists
// is false), also where a link of the player's leads to nothing yet. Raises a PcError with the
// game's message and the path: "Permission denied" for another user's link, "Path not found"
// for a missing folder (or the reason folderError gives when it is not 0: why the save folder
// could not be made) and for links that go on too long, "Path/File access error" for a folder.
FileTarget findTarget(const std::string& path, int folderError = 0);

// Raises a PcError with the game's message for the error number and the path; a missing file
// being made (ENOENT) is a path that was not found.
[[noreturn]] void raiseErrno(const std::string& path, int error);
