// SPDX-License-Identifier: MIT
// Making a session's output file: every check before anything is written, then a new file put in
// place of the old one, so that a refused run leaves the player's files as they were.
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/printable.h"
#include "platform/pc/pc_error.h"

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

namespace {

// The line of a file that cannot be written, naming it.
bool cannotWrite(const std::string& name, const std::string& why, std::string& error) {
  error = printable(name) + ": cannot be written: " + why;
  return false;
}

}  // namespace

bool OutputFile::aim(const std::string& name, const std::vector<FileIdentity>& others,
                     std::string& error) {
  name_ = name;
  try {
    replacement_ = std::make_unique<Replacement>(name);
  } catch (const PcError& e) {
    return cannotWrite(name, e.message, error);
  }
  const FileTarget& t = replacement_->target();
  if (t.exists) {
    identity_ = FileIdentity{t.st.st_dev, t.st.st_ino, {}};
  } else {
    struct stat folder {};
    ::fstat(t.folder.get(), &folder);
    identity_ = FileIdentity{folder.st_dev, folder.st_ino, t.name};
  }
  if (std::find(others.begin(), others.end(), identity_) != others.end()) {
    error = printable(name) +
            ": is a file this run also reads or writes; the files to write "
            "must be others";
    return false;
  }
  return true;
}

bool OutputFile::create(std::string& error) {
  const FileTarget& t = replacement_->target();
  int fd = -1;
  if (t.exists && !S_ISREG(t.st.st_mode)) {
    // A device or a pipe with a reader is written as it is; nothing replaces it.
    fd = ::openat(
        t.folder.get(), t.name.c_str(),
        O_WRONLY | (t.descriptorLink ? 0 : O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return cannotWrite(name_, fileErrorMessage(errno), error);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_ino != t.st.st_ino || st.st_dev != t.st.st_dev ||
        ::fcntl(fd, F_SETFL, 0) != 0) {
      ::close(fd);
      return cannotWrite(name_, "Path/File access error", error);
    }
    replacement_.reset();
  } else {
    try {
      fd = ::dup(replacement_->begin());
    } catch (const PcError& e) {
      return cannotWrite(name_, e.message, error);
    }
  }
  file_ = ::fdopen(fd, "wb");
  if (file_) return true;
  if (fd >= 0) ::close(fd);
  return cannotWrite(name_, fileErrorMessage(errno), error);
}

bool OutputFile::place(std::string& error) {
  if (!replacement_) return true;
  try {
    if (std::fflush(file_) != 0) raiseErrno(name_, errno);
    replacement_->place();
  } catch (const PcError& e) {
    return cannotWrite(name_, e.message, error);
  }
  replacement_.reset();
  return true;
}

void OutputFile::abandon() { replacement_.reset(); }

bool OutputFile::write(std::string_view text, std::string& error) {
  if (std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0)
    return true;
  return cannotWrite(name_, fileErrorMessage(errno), error);
}
