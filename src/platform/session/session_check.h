// SPDX-License-Identifier: MIT
// Checking a replay's screens against a screen list, one by one as the run shows them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/session/screen_list.h"

// What differs first between the expected and the actual screen, e.g. "row 5 reads "..." where
// "..." was expected", with what came from the file made printable; empty when they are alike.
std::string firstDifference(const ScreenShot& expected, const ScreenShot& actual);

class ScreenCheck {
 public:
  // Opens the list and reads it through once, so that a damaged list is refused before the
  // replay begins; it is then read again a screen at a time.
  bool open(const std::string& name, std::string& error);
  const FileIdentity& identity() const { return reader_.identity(); }
  // Compares the run's next screen with the list's; empty when they are alike, else the failure.
  std::string compare(const ScreenShot& shot);
  // The run has ended: empty when the list has ended too, else the failure.
  std::string ended() const;

 private:
  std::string name_;
  ScreenListReader reader_;
  std::uint64_t listed_ = 0;  // the count of screens in the list
  std::uint64_t taken_ = 0;   // the count of screens of the run so far
};
