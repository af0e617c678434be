// SPDX-License-Identifier: MIT
// Files by bare name in the game and save folders, the game's messages for the system's errors,
// and buffered reading that gives zero bytes past the end.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/file_target.h"
#include "platform/pc/pc_error.h"

namespace {

// The name in the folder; the name alone in the current folder or when it is a path already.
std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.find('/') != std::string::npos) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Makes the folder and those above it that are missing, readable by the player alone. Returns 0,
// or the error number of the first step that failed (a folder that may not be made), which is
// the cause of those after it.
int makeFolder(const std::string& folder) {
  int error = 0;
  for (auto slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST && error == 0)
      error = errno;
    if (slash == std::string::npos) return ::access(folder.c_str(), F_OK) == 0 ? 0 : error;
  }
}

}  // namespace

std::string readPath(const FileFolders& folders, const std::string& name) {
  return inFolder(folders.gameDir, name);
}

std::string writePath(const FileFolders& folders, const std::string& name, int* folderError) {
  if (folders.saveDir.empty()) return inFolder(folders.gameDir, name);
  const int error = makeFolder(folders.saveDir);
  if (folderError != nullptr) *folderError = error;
  return inFolder(folders.saveDir, name);
}

std::string fileErrorMessage(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ELOOP:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return "Disk not ready";
    case EIO:
      return "Device I/O error";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENOMEM:
      return "Out of memory";
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
    case ENAMETOOLONG:
      return "Path/File access error";
    default:
      return "Unprintable error";
  }
}

namespace {

// The failure with the path of the file it concerns.
[[noreturn]] void raiseFileError(const std::string& path, std::string message) {
  throw PcError{std::move(message), path};
}

// A missing file whose folder is missing too is a path that was not found.
[[noreturn]] void raiseOpenError(const std::string& name, int error) {
  if (error == ENOENT) {
    const auto slash = name.rfind('/');
    if (slash != std::string::npos && slash > 0) {
      struct stat st {};
      if (stat(name.substr(0, slash).c_str(), &st) != 0) raiseFileError(name, "Path not found");
    }
  }
  raiseFileError(name, fileErrorMessage(error));
}

}  // namespace

InputFile::InputFile(const FileFolders& folders, const std::string& name)
    : path_(readPath(folders, name)), file_(std::fopen(path_.c_str(), "rb")) {
  if (file_ == nullptr) raiseOpenError(path_, errno);
  struct stat st {};
  if (fstat(fileno(file_), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file_);
    raiseFileError(path_, "Path/File access error");
  }
}

InputFile::~InputFile() { std::fclose(file_); }

bool InputFile::fill() {
  if (eof_) return false;
  end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  pos_ = 0;
  if (end_ == 0) {
    if (std::ferror(file_)) raiseFileError(path_, fileErrorMessage(errno));
    eof_ = true;
    return false;
  }
  return true;
}

void InputFile::read(std::uint8_t* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n && (pos_ < end_ || fill())) {
    const std::size_t take = std::min(n - done, end_ - pos_);
    std::memcpy(out + done, buffer_ + pos_, take);
    pos_ += take;
    done += take;
  }
  std::memset(out + done, 0, n - done);
}

void InputFile::readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) {
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
    raiseFileError(path_, fileErrorMessage(errno));
  pos_ = end_ = 0;
  eof_ = false;
  read(out, n);
}

bool InputFile::skip(std::uint64_t n) {
  while (n > 0) {
    if (pos_ == end_ && !fill()) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, end_ - pos_));
    pos_ += take;
    n -= take;
  }
  return true;
}

bool InputFile::atEnd() { return pos_ == end_ && !fill(); }

std::string readOwnFile(const std::string& path, std::size_t most) {
  const FileTarget t = findTarget(path);
  if (!t.exists) raiseFileError(t.path(), "File not found");
  if (!S_ISREG(t.st.st_mode)) raiseFileError(t.path(), "Path/File access error");
  const Descriptor fd(::openat(t.folder.get(), t.name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) raiseOpenError(t.path(), errno);
  // What was opened must be the regular file looked at, not one put there since.
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != t.st.st_ino ||
      st.st_dev != t.st.st_dev)
    raiseFileError(t.path(), "Path/File access error");
  std::string bytes(most + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raiseFileError(t.path(), fileErrorMessage(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}
