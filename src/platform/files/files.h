// SPDX-License-Identifier: MIT
// File access by bare name, with the host's failures turned into the game's messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/pc/file_folders.h"

// The path a bare name is read from: always the game folder, so that nothing in the save folder
// can stand in for a game file.
std::string readPath(const FileFolders& folders, const std::string& name);
// The path a bare name is written to, in the save folder, which is created (for the player
// alone) when missing; a folder that cannot be made fails the write that follows, and its error
// number goes to folderError when given (0 when the folder is there).
std::string writePath(const FileFolders& folders, const std::string& name,
                      int* folderError = nullptr);

// The game's message for a system error number ("File not found", "Disk full", ...).
std::string fileErrorMessage(int errorNumber);

// The bytes of the regular file this path reaches, read as every file of the player's is found
// (see replaceFile): a symbolic link followed only when it is the player's own. At most
// most + 1 bytes are read, so that a longer file shows as one. Nothing but a regular file is
// opened, and nothing waits: a pipe or a device is refused unopened. A failure raises a PcError
// with the game's message and the path: "File not found", "Permission denied" for another
// user's link, "Path/File access error" for what is not a regular file.
std::string readOwnFile(const std::string& path, std::size_t most);

// A file opened for reading only, by its bare name (see readPath). Every failure raises a
// PcError with the game's message and the path of the file.
class InputFile {
 public:
  InputFile(const FileFolders& folders, const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next byte, or -1 at the end of the file.
  int next() { return pos_ < end_ || fill() ? buffer_[pos_++] : -1; }
  // Reads n bytes from the current position; bytes past the end of the file read as zero and
  // the position stays at the end.
  void read(std::uint8_t* out, std::size_t n);
  // Reads n bytes at an offset, as read() does, and leaves the position after them.
  void readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n);
  // Skips n bytes, stopping at the end of the file. Returns false once the end is reached.
  bool skip(std::uint64_t n);
  bool atEnd();

 private:
  // Loads the next stretch of the file; false at its end.
  bool fill();
  std::string path_;
  std::FILE* file_;
  std::uint8_t buffer_[8192];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
};

// Replaces the file of this bare name (see writePath) with these bytes so that a failure at any
// point leaves the old file whole: the bytes go to a temporary file beside it, made by the
// player alone (mode 0600), reach the disk, take the old file's mode and are renamed over it.
// The temporary file is the name + ".new"; a leftover of the player's own (a replacement cut
// short) is taken over, so a kill leaves at most that one; when that name is another user's, or
// another game of the player holds it for longer than a moment, a fresh private name is used, so
// nothing another user does makes a save wait or fail. A symbolic link at the name is followed
// only when it is the player's own (as the system's protected links are), and then the file it
// leads to is replaced and the link stays; a link of the player's to a file in a folder that may
// not be written writes the file in place, and one to nothing in an existing folder creates the
// file. A failure raises a PcError with the game's message and the path of the file, and leaves
// no temporary file: "Permission denied" for another user's link or a folder that may not be
// written or made, "Path not found" for a missing folder, "Path/File access error" for a link to
// a folder, "Disk full" also for a file-size limit (whose signal the program ignores).
void replaceFile(const FileFolders& folders, const std::string& name, std::string_view bytes);
