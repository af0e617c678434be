// SPDX-License-Identifier: MIT
// Tests that need the file permissions a player meets, also when the tests run as root.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

// The ordinary user the tests run as when they run as root.
constexpr uid_t kOrdinaryUser = 65534;  // "nobody" on every Debian system

// Gives the file (a link itself, not what it leads to) to that ordinary user when the tests run
// as root, so that it is the player's own under AsOrdinaryUser.
inline void giveToOrdinaryUser(const std::filesystem::path& file) {
  if (::geteuid() == 0) {
    EXPECT_EQ(::lchown(file.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  }
}

// Runs as an ordinary user while it lives when the tests run as root, so that the file
// permissions a player meets apply.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::setresgid(kOrdinaryUser, kOrdinaryUser, 0), 0);
      EXPECT_EQ(::setresuid(kOrdinaryUser, kOrdinaryUser, 0), 0);
    }
  }
  ~AsOrdinaryUser() {
    if (wasRoot_) {
      EXPECT_EQ(::setresuid(0, 0, 0), 0);
      EXPECT_EQ(::setresgid(0, 0, 0), 0);
    }
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool wasRoot_;
};
