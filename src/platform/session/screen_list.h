// SPDX-License-Identifier: MIT
// The screens of a run, one at each key and one at the end, in a text form that a replay is
// checked against: writing it, and reading it as a stream with bounds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/line_file.h"
#include "platform/session/screen_shot.h"

inline constexpr std::string_view kScreenListFormat = "bztrd-screens";
inline constexpr int kScreenListVersion = 1;
// The largest screen list read: far more than the screens of a day of play, but a bound on a
// file that is read twice (checked whole before the replay, then compared screen by screen).
inline constexpr std::uint64_t kMaxScreenListBytes = 1ull << 34;

// The first line of a screen list, and the text of one screen (lines ending in line feeds).
// An entry holds the mode, the cursor and the digests, and only the rows of text and colours
// that differ from the previous screen of the list (from an empty screen for the first, and
// after a change of mode), so a list of a long walk stays small.
std::string screenListHeader();
std::string screenListEntry(const ScreenShot& shot, const ScreenShot* previous);

// A screen list read one screen at a time, in memory that does not grow with the list: only
// the screen read last is kept, each next one written over it.
class ScreenListReader {
 public:
  // Opens the file and reads its first line; false with the reason in error.
  bool open(const std::string& name, std::string& error);
  const FileIdentity& identity() const { return file_.identity(); }
  // Reads the next screen into current(). False at the end of the list (error empty) or at a
  // fault (error says what is wrong and on which line).
  bool next(std::string& error);
  const ScreenShot& current() const { return current_; }
  // Reads every screen to the end: false with the first fault; else the count of screens.
  bool checkToTheEnd(std::uint64_t& screens, std::string& error);
  // Back to the first screen.
  bool rewind(std::string& error);

 private:
  bool readHeader(std::string& error);
  // The next line, from the one read ahead when there is one; false (error set) when it is
  // missing, cut or too long, with `expected` naming what should have come.
  bool line(std::string_view& text, std::string_view expected, std::string& error);
  bool field(std::string_view word, std::string_view& rest, std::string& error);
  std::string lineNo(bool next = false) const;

  LineFile file_;
  ScreenShot current_;
  bool haveScreen_ = false;
  // The first line of the next screen, read while looking for the end of this one.
  std::string ahead_;
  bool haveAhead_ = false;
};
