// SPDX-License-Identifier: MIT
// Tests that need the file permissions a player meets, also when the tests run as root.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// Runs as an ordinary user while it lives when the tests run as root, so that the file
// permissions a player meets apply.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (wasRoot_) {
      EXPECT_EQ(::setresgid(kNobody, kNobody, 0), 0);
      EXPECT_EQ(::setresuid(kNobody, kNobody, 0), 0);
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
