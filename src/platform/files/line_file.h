// SPDX-License-Identifier: MIT
// The files of a session read as a stream of lines with bounds, and told apart by what they are.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>

// What a file is, whatever name it is reached by: its device and inode. A file not made yet is
// its folder's device and inode and its name there.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // empty for a file that is there
  bool operator==(const FileIdentity&) const = default;
};

// The longest line a session file may hold, line feed excluded: many times the longest line
// this program writes (a row of 80 cells in 256 colours), so that only a damaged or hostile file
// reaches it, and a file with no line feed is never gathered into memory.
inline constexpr std::size_t kMaxLineBytes = 4096;

// A regular file read one line at a time, in memory that does not grow with the file.
class LineFile {
 public:
  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens the file for reading. Refuses, with a reason in error, a name that cannot be opened,
  // what is not a regular file (a FIFO, a device, a folder: opening never waits for a writer)
  // and a file of more than maxBytes.
  bool open(const std::string& name, std::uint64_t maxBytes, std::string& error);
  const std::string& name() const { return name_; }
  const FileIdentity& identity() const { return identity_; }

  enum class Next {
    line,     // `line` holds the next line, without its line feed
    end,      // the file ends after the last whole line
    cut,      // the file ends inside a line: `line` holds what there is of it
    tooLong,  // the line goes on past kMaxLineBytes
    failed,   // the file could not be read
  };
  // The next line; it stays valid until the next call. After anything but `line`, the same again.
  Next next(std::string_view& line);
  // The count of lines given so far: the number of the last one.
  std::uint64_t lineNumber() const { return lineNumber_; }
  // Back to the first line.
  bool rewind();

 private:
  bool fill();

  std::string name_;
  int fd_ = -1;
  FileIdentity identity_;
  // Read but not yet given: buffer_[begin_, end_). Room for the longest line and more.
  char buffer_[4 * kMaxLineBytes];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEof_ = false;
  bool failed_ = false;
  std::uint64_t lineNumber_ = 0;
};
