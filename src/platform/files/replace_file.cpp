// SPDX-License-Identifier: MIT
// Replacing a file whole and safely among other users: links followed only when they are the
// player's, a temporary file no one else can hold, the old file's mode kept.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/replacement.h"
#include "platform/files/write_all.h"
#include "platform/pc/pc_error.h"

namespace {

// Rounds the usual temporary name may be lost to other games of the player before it is given up.
constexpr int kMostRounds = 40;
// How long a temporary file that another game of the player is writing is waited for: its save
// takes a few milliseconds; past this the save goes on under a private name instead.
constexpr auto kLockWait = std::chrono::milliseconds(100);
constexpr auto kLockPoll = std::chrono::milliseconds(1);
// Private names tried before the save gives up: each is random, so a clash is never by chance.
constexpr int kPrivateNames = 64;

[[noreturn]] void raiseFileError(const std::string& path, std::string message) {
  throw PcError{std::move(message), path};
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Lock { held, busy, unsupported };

// Takes the lock of a temporary file, waiting a moment at most: busy when another game of the
// player still holds it then; unsupported on a file system without locks.
Lock lockWithinAMoment(int fd) {
  const auto end = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::held;
    if (errno != EWOULDBLOCK && errno != EINTR) return Lock::unsupported;
    if (std::chrono::steady_clock::now() >= end) return Lock::busy;
    std::this_thread::sleep_for(kLockPoll);
  }
}

struct Temporary {
  Descriptor fd;
  std::string name;
};

// The usual temporary file, name + ".new": made anew, or the player's own leftover of a save cut
// short, taken over and emptied. Its lock tells games of the player apart: each writes only a
// file it holds. Invalid when the name is another user's, not a plain file, or held past a
// moment; a failure to make files in the folder at all raises, naming the target.
Temporary usualTemporary(const FileTarget& t) {
  const std::string name = t.name + ".new";
  const int dir = t.folder.get();
  // A few rounds: each one lost to another game of the player that put the file in place.
  for (int round = 0; round < kMostRounds; ++round) {
    Descriptor fd(
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) {
      // A file just made is the player's alone unless another game of theirs took it over in
      // this very moment; without locks nothing else can take it over either.
      const Lock lock = lockWithinAMoment(fd.get());
      if (lock == Lock::unsupported) return {std::move(fd), name};
      if (lock == Lock::busy) return {};
      struct stat held {};
      struct stat there {};
      if (::fstat(fd.get(), &held) == 0 &&
          ::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, there))
        return {std::move(fd), name};
      continue;
    }
    if (errno != EEXIST) raiseErrno(t.path(), errno);
    struct stat left {};
    if (::fstatat(dir, name.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Another user's file, a link or anything but a plain file is never opened, nor a file
    // with another name besides (emptying it would empty that other file too).
    if (!S_ISREG(left.st_mode) || left.st_uid != ::geteuid() || left.st_nlink != 1) return {};
    fd = Descriptor(::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
      if (errno == ENOENT) continue;
      return {};
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !sameFile(opened, left) || opened.st_nlink != 1)
      continue;
    // Without locks a leftover could be another game's file being written: it is left alone.
    if (lockWithinAMoment(fd.get()) != Lock::held) return {};
    // The game that held the lock may have put this file in place meanwhile: then it is the
    // save now, not a leftover, and a new temporary file is made.
    struct stat there {};
    if (::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(opened, there))
      continue;
    if (::ftruncate(fd.get(), 0) != 0) raiseErrno(t.path(), errno);
    ::fchmod(fd.get(), 0600);
    return {std::move(fd), name};
  }
  return {};
}

// A temporary file under a fresh random name that no one else holds.
Temporary privateTemporary(const FileTarget& t) {
  std::random_device random;
  for (int attempt = 0; attempt < kPrivateNames; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".new.%08x", static_cast<unsigned>(random()));
    const std::string name = t.name + suffix;
    Descriptor fd(::openat(t.folder.get(), name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid()) return {std::move(fd), name};
    if (errno != EEXIST) raiseErrno(t.path(), errno);
  }
  raiseFileError(t.path(), "Path/File access error");
}

// The mode the new file takes: the old file's, or what creating a file gives, 0666 less the
// umask. Linux tells the umask without changing it; where the system does not say (the web
// page's file system has none), the file is the player's alone.
mode_t modeFor(const FileTarget& t) {
  if (t.exists) return t.st.st_mode & 0777;
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return 0600;
  char line[256];
  unsigned long umask = 077;
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "Umask: %lo", &umask) == 1) break;
  std::fclose(status);
  return static_cast<mode_t>(0666 & ~umask);
}

// Writes the bytes over the file itself, the only way into a file of a folder that may not be
// written: the new bytes first, then the file cut to their length, then to the disk.
void writeInPlace(const FileTarget& t, std::string_view bytes) {
  const Descriptor fd(
      ::openat(t.folder.get(), t.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) raiseErrno(t.path(), errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !sameFile(st, t.st))
    raiseFileError(t.path(), "Path/File access error");
  if (!writeAll(fd.get(), bytes) ||
      (S_ISREG(st.st_mode) && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) ||
      (S_ISREG(st.st_mode) && ::fsync(fd.get()) != 0))
    raiseErrno(t.path(), errno);
}

}  // namespace

Replacement::Replacement(const std::string& path, int folderError)
    : target_(findTarget(path, folderError)) {
  // A file that exists but may not be written stays as it is, as opening it for writing would.
  if (target_.exists && ::faccessat(target_.folder.get(), target_.name.c_str(), W_OK, 0) != 0)
    raiseErrno(target_.path(), errno);
}

Replacement::~Replacement() {
  if (file_.valid() && !placed_) ::unlinkat(target_.folder.get(), name_.c_str(), 0);
}

int Replacement::begin() {
  Temporary temp = usualTemporary(target_);
  if (!temp.fd.valid()) temp = privateTemporary(target_);
  file_ = std::move(temp.fd);
  name_ = std::move(temp.name);
  return file_.get();
}

void Replacement::place() {
  const int dir = target_.folder.get();
  const mode_t mode = modeFor(target_);
  if (::fsync(file_.get()) != 0 || ::renameat(dir, name_.c_str(), dir, target_.name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(dir, name_.c_str(), 0);
    file_ = Descriptor();
    raiseErrno(target_.path(), error);
  }
  // Only the placed file takes the old one's mode, so that no one else may open the temporary
  // file meanwhile; a kill in between leaves the file for the player alone, the safe way round.
  // A file system that keeps no modes keeps its own.
  ::fchmod(file_.get(), mode);
  // The rename itself reaches the disk with the folder.
  ::fsync(dir);
  placed_ = true;
}

void replaceFile(const FileFolders& folders, const std::string& bareName, std::string_view bytes) {
  int folderError = 0;
  const std::string path = writePath(folders, bareName, &folderError);
  Replacement replacement(path, folderError);
  const FileTarget& t = replacement.target();
  // A link of the player's to a file they may write, in a folder they may not: no temporary
  // file can be made beside it, and the file is written as it always was.
  if (t.throughLink && t.exists && ::faccessat(t.folder.get(), ".", W_OK, 0) != 0)
    return writeInPlace(t, bytes);
  const int fd = replacement.begin();
  if (!writeAll(fd, bytes)) raiseErrno(t.path(), errno);
  replacement.place();
}
