// SPDX-License-Identifier: MIT
// Writing the screens of a run as a screen list, each against the one before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/session/screen_shot.h"

class ScreenListOut {
 public:
  // Creates the file aimed at (see OutputFile::create) and writes the list's first line.
  bool create(std::string& error);
  OutputFile& file() { return file_; }
  // The next screen of the run.
  bool add(const ScreenShot& shot, std::string& error);

 private:
  OutputFile file_;
  std::optional<ScreenShot> last_;  // the screen written last, which the next is written against
};
