// SPDX-License-Identifier: MIT
// Making a session's output file without writing over one that is being read.
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_size_signal.h"
#include "platform/files/files.h"
#include "platform/files/printable.h"

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::create(const std::string& name, const std::vector<FileIdentity>& others,
                        std::string& error) {
  name_ = name;
  const auto fail = [&](const std::string& why, int fd) {
    error = printable(name) + ": " + why;
    if (fd >= 0) ::close(fd);
    return false;
  };
  // Opened without emptying it: what it is decides whether it may be emptied.
  constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(name.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  made_ = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::open(name.c_str(), kFlags);
  // A link to a file not there yet: the file is made where it leads, as it always was.
  if (fd < 0 && errno == ENOENT) fd = ::open(name.c_str(), kFlags | O_CREAT, 0666);
  if (fd < 0) return fail(std::string("cannot be written: ") + std::strerror(errno), -1);
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return fail(std::string("cannot be written: ") + std::strerror(errno), fd);
  identity_ = FileIdentity{st.st_dev, st.st_ino};
  if (std::find(others.begin(), others.end(), identity_) != others.end()) {
    removeIfMade();
    return fail("is a file this run also reads or writes; the files to write must be others", fd);
  }
  if (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)
    return fail(std::string("cannot be written: ") + std::strerror(errno), fd);
  file_ = ::fdopen(fd, "wb");
  if (!file_) return fail(std::string("cannot be written: ") + std::strerror(errno), fd);
  return true;
}

void OutputFile::removeIfMade() {
  if (made_) ::unlink(name_.c_str());
  made_ = false;
}

bool OutputFile::write(std::string_view text, std::string& error) {
  const FileSizeSignalIgnored sizeLimitIsDiskFull;
  if (std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0)
    return true;
  error = printable(name_) + ": cannot be written: " + fileErrorMessage(errno);
  return false;
}
