// SPDX-License-Identifier: MIT
// Files by bare name in the game and save folders: buffered reading that gives zero bytes past
// the end, and safe replacing.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/machine.h"
#include "platform/pc_error.h"

namespace {

// The name in the folder; the name alone in the current folder or when it is a path already.
std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.find('/') != std::string::npos) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Makes the folder and those above it that are missing, readable by the player alone.
void makeFolder(const std::string& folder) {
  for (auto slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    ::mkdir(folder.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string readPath(const std::string& name) {
  const FileFolders& folders = pc().folders;
  if (!folders.saveDir.empty()) {
    std::string saved = inFolder(folders.saveDir, name);
    if (::access(saved.c_str(), F_OK) == 0) return saved;
  }
  return inFolder(folders.gameDir, name);
}

std::string writePath(const std::string& name) {
  const FileFolders& folders = pc().folders;
  if (folders.saveDir.empty()) return inFolder(folders.gameDir, name);
  makeFolder(folders.saveDir);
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

InputFile::InputFile(const std::string& name)
    : path_(readPath(name)), file_(std::fopen(path_.c_str(), "rb")) {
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

namespace {

// Writes all the bytes to a descriptor; false with errno set on failure.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string folderOf(const std::string& name) {
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

// A file being created that is not found means a folder on its path is missing (the game's
// folder may have been removed while it ran).
[[noreturn]] void raiseCreateError(const std::string& path, int error) {
  raiseFileError(path, error == ENOENT ? "Path not found" : fileErrorMessage(error));
}

// The file that replacing this path replaces: the path itself, or where a symbolic link there
// leads, so that the link stays and points at the new file. A link that leads nowhere or to a
// folder raises the game's message.
std::string fileToReplace(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) raiseCreateError(path, errno);
  std::string target(resolved);
  std::free(resolved);
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    raiseFileError(path, "Path/File access error");
  return target;
}

// Opens the one temporary file of a replacement, emptied and locked. A temporary file that a
// replacement cut short (a kill, a power cut) left behind is taken over, so at most one is
// ever left; a second game replacing the same file waits for the first one's lock. A failure
// names the file being replaced.
int openTemporary(const std::string& temp, const std::string& target) {
  for (;;) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) raiseCreateError(target, errno);
    int error = 0;
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error = errno;
        break;
      }
    }
    // The lock's holder may have renamed the file into place meanwhile; then this is no longer
    // the temporary file and a new one is made.
    struct stat held {};
    struct stat there {};
    if (error == 0 && ::fstat(fd, &held) == 0 && ::stat(temp.c_str(), &there) == 0 &&
        held.st_dev == there.st_dev && held.st_ino == there.st_ino) {
      if (::ftruncate(fd, 0) == 0) return fd;
      error = errno;
    }
    ::close(fd);
    if (error != 0) raiseFileError(target, fileErrorMessage(error));
  }
}

}  // namespace

void replaceFile(const std::string& bareName, std::string_view bytes) {
  const std::string target = fileToReplace(writePath(bareName));
  // A file that exists but may not be written stays as it is, as opening it for writing would.
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
    raiseFileError(target, fileErrorMessage(errno));
  const std::string temp = target + ".new";
  const int fd = openTemporary(temp, target);
  // The file is renamed while its lock is held, so no other game can empty it in between.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = written ? errno : writeError;
    ::unlink(temp.c_str());
    ::close(fd);
    raiseCreateError(target, error);
  }
  ::close(fd);
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}
