// SPDX-License-Identifier: MIT
// The files a session writes (recordings, screen lists) under a limit on the size of files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/output_file.h"
#include "support/file_size_limit.h"
#include "support/game_dir.h"

// Past the limit a write fails as on a full disk, with the file's name, instead of the limit's
// signal ending the program; what fitted is kept.
TEST(OutputFile, AFileSizeLimitIsAFullDisk) {
  GameDir dir;
  OutputFile file;
  std::string error;
  ASSERT_TRUE(file.aim("run.bzr", {}, error) && file.create(error) && file.place(error)) << error;
  {
    const FileSizeLimit limit(8);
    EXPECT_TRUE(file.write("1234", error)) << error;
    EXPECT_FALSE(file.write("56789", error));
  }
  EXPECT_EQ(error, "run.bzr: cannot be written: Disk full");
  EXPECT_EQ(std::filesystem::file_size("run.bzr"), 8u);
}
