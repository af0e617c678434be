// SPDX-License-Identifier: MIT
// Reading a session file line by line, with a bound on each line and on the file.
#include "platform/files/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

// Serves a file as lines out of one fixed buffer. After open() succeeds, next() hands out views
// into that buffer and calls fill() when it holds no whole line. fill() records the end of the
// file or a read error in flags, which next() turns into results once the held lines are used up.
LineFile::~LineFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineFile::open(const std::string& name, std::uint64_t maxBytes, std::string& error) {
  name_ = name;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that may never come.
  fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes, more than any such file";
    return false;
  }
  identity_ = FileIdentity{st.st_dev, st.st_ino, {}};
  return true;
}

// Moving the unread bytes to the front invalidates the view given last. next() calls this with at
// most 4096 bytes held, so at least 12288 of the 16384 are free to read into.
bool LineFile::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < sizeof buffer_) {
    const ssize_t n = ::read(fd_, buffer_ + end_, sizeof buffer_ - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed_ = true;
      return false;
    }
    if (n == 0) {
      atEof_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(n);
    return true;
  }
  return false;
}

LineFile::Next LineFile::next(std::string_view& line) {
  for (;;) {
    const std::string_view held(buffer_ + begin_, end_ - begin_);
    const auto feed = held.find('\n');
    // A feed at index 4096 ends a line of exactly the longest length; one at 4097 falls through to
    // tooLong.
    if (feed != std::string_view::npos && feed <= kMaxLineBytes) {
      line = held.substr(0, feed);
      begin_ += feed + 1;
      ++lineNumber_;
      return Next::line;
    }
    if (held.size() > kMaxLineBytes) return Next::tooLong;
    if (failed_) return Next::failed;
    // begin_ stays put, so a repeated call gives the same cut line.
    if (atEof_) {
      line = held;
      return held.empty() ? Next::end : Next::cut;
    }
    fill();
  }
}

bool LineFile::rewind() {
  begin_ = end_ = 0;
  atEof_ = failed_ = false;
  lineNumber_ = 0;
  return ::lseek(fd_, 0, SEEK_SET) == 0;
}
