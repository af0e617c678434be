// SPDX-License-Identifier: MIT
// Finding the file a name reaches, following only the player's own links.
#include "platform/files/file_target.h"

#include <fcntl.h>
#include <sys/vfs.h>
// The page's compiler has no kernel headers: the value the kernel gives the /proc file system.
#if __has_include(<linux/magic.h>)
#include <linux/magic.h>
#else
#define PROC_SUPER_MAGIC 0x9fa0
#endif
#include <unistd.h>
#include <cerrno>
#include <tuple>

#include "platform/files/files.h"
#include "platform/pc/pc_error.h"

namespace {

// Links followed one after another before the search gives up, as the system does (its limit).
constexpr int kMostLinks = 40;

[[noreturn]] void raiseFileError(const std::string& path, std::string message) {
  throw PcError{std::move(message), path};
}

// Splits a path into its folder ("." for none) and its last name, without trailing slashes.
std::pair<std::string, std::string> splitPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  if (slash == 0) return {"/", path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// True when the folder is in /proc, whose descriptor links lead to files that have no path.
bool onProc(int folder) {
  struct statfs fs {};
  return ::fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FileTarget::path() const {
  if (folderPath == ".") return name;
  return folderPath.back() == '/' ? folderPath + name : folderPath + "/" + name;
}

void raiseErrno(const std::string& path, int error) {
  raiseFileError(path, error == ENOENT ? "Path not found" : fileErrorMessage(error));
}

FileTarget findTarget(const std::string& path, int folderError) {
  FileTarget t;
  std::tie(t.folderPath, t.name) = splitPath(path);
  for (int links = 0;;) {
    t.folder = Descriptor(::open(t.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!t.folder.valid()) {
      // A save folder that could not be made says why it could not.
      const int error = errno == ENOENT && folderError != 0 && !t.throughLink ? folderError : errno;
      raiseFileError(t.path(), error == ENOENT ? "Path not found" : fileErrorMessage(error));
    }
    if (t.name.empty() || t.name == "." || t.name == "..")
      raiseFileError(path, "Path/File access error");
    if (::fstatat(t.folder.get(), t.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) raiseErrno(t.path(), errno);
      return t;  // a new file, also where a link of the player's leads to nothing yet
    }
    if (S_ISDIR(t.st.st_mode)) raiseFileError(path, "Path/File access error");
    if (!S_ISLNK(t.st.st_mode)) {
      t.exists = true;
      return t;
    }
    // Another user's link would send the player's file wherever that user likes; root's links
    // are the system's own (/dev/stdout), as trusted as the system itself.
    if (t.st.st_uid != ::geteuid() && t.st.st_uid != 0) raiseFileError(path, "Permission denied");
    if (++links > kMostLinks) raiseFileError(path, "Path not found");
    char leadsTo[4096];
    const ssize_t n = ::readlinkat(t.folder.get(), t.name.c_str(), leadsTo, sizeof leadsTo);
    if (n < 0) raiseErrno(path, errno);
    if (static_cast<std::size_t>(n) == sizeof leadsTo) raiseFileError(path, "Path not found");
    // The link read must be the one whose owner was looked at.
    struct stat again {};
    if (::fstatat(t.folder.get(), t.name.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0 ||
        again.st_ino != t.st.st_ino || again.st_dev != t.st.st_dev || again.st_uid != t.st.st_uid)
      raiseFileError(path, "Permission denied");
    std::string next(leadsTo, static_cast<std::size_t>(n));
    if (next.empty()) raiseFileError(path, "Path not found");
    if (next.front() != '/' && onProc(t.folder.get())) {
      // A descriptor's link in /proc that names no path (a pipe, a socket) is the open file.
      if (::fstatat(t.folder.get(), t.name.c_str(), &t.st, 0) != 0) raiseErrno(path, errno);
      t.exists = true;
      t.descriptorLink = true;
      return t;
    }
    if (next.back() == '/') raiseFileError(path, "Path/File access error");
    if (next.front() != '/') next.insert(0, t.folderPath + "/");
    std::tie(t.folderPath, t.name) = splitPath(next);
    t.throughLink = true;
  }
}
