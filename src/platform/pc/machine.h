// SPDX-License-Identifier: MIT
// The one emulated PC of the run: its display and keyboard, attached to a host.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/display.h"
#include "platform/pc/file_folders.h"
#include "platform/pc/host.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/offers.h"
#include "platform/pc/pc_keys.h"

class KeySession;
class Machine;

// The PC the game runs on: the machine of the run going on (see record/run.h). Inline: every
// console operation and every pixel of a picture comes here.
Machine& pc();
// Makes this machine the one pc() gives (null: none). Only the owner of a run calls it.
void usePc(Machine* machine);

class Machine {
 public:
  Display display;
  Keyboard keyboard;
  FileFolders folders;  // where the PC's bare file names lead
  // What the cursor keys give a game that polls: the keypad's arrows (the usual) or the PC's
  // own codes.
  CursorKeys cursorKeys = CursorKeys::walk;

  // The PC switched on with this host and these folders: the text screen, an empty keyboard.
  Machine(Host& host, FileFolders folders);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The key waiting, at once, as the keyboard gives it to a game that polls (polledKey; the
  // console's pollKey makes the game's text of it); none when no key waits. Presents the display
  // when it changed (at most about 60 frames a second while it keeps changing); when nothing
  // changed it may wait a few milliseconds for input, so a polling loop costs next to no processor
  // time.
  std::optional<Key> takeKey();
  // The next key; presents the display and waits for as long as it takes. The kind says what the
  // game waits for: any key to go on, or the next key of a line being typed.
  Key waitKey(InputKind kind = InputKind::AnyKey);
  // The answers the next input takes (see Offer), told to the host before it polls or waits.
  // They stand until the game offers others; the console takes them back when its input is done.
  void offer(Offers offers) { offered_ = std::move(offers); }
  // About ms milliseconds pass; keys typed meanwhile wait in the keyboard.
  void pause(int ms);
  void beep();
  TimeOfDay localTime();
  // Shows the display as it is now.
  void presentNow();
  // The display's wipes, as the game makes them: each first shows the screen when it holds what
  // no frame has carried yet, so that a screen the game drew is never lost unseen, however soon
  // it is cleared or switched. Entering the current mode, or clearing rows that are empty
  // already, is no wipe and shows nothing.
  void setMode(DisplayMode mode);
  void clearRows(int first, int last);
  // Names the screen the game shows, for the host (see Host::nameScreen); each wipe, and each
  // mode entered, begins a screen without a name.
  void nameScreen(std::string_view label, std::string_view summary = {});
  // The end of the run: the last frame is shown, then the display returns to the start-up
  // text screen.
  void shutDown();

  // From now on the keys and the clock go through this session: recorded, or played back from
  // a recording (see session.h). Null for a plain run.
  void attach(KeySession* session) { session_ = session; }

 private:
  using Clock = std::chrono::steady_clock;
  // Every key taken goes through here: the session sees it, and the count of polls goes on.
  Key taken(Key key);
  // A poll or wait of a playback: frames at the host's pace, the recording's own pace, the
  // host's events served and the player's keys dropped, then the recorded key if this poll has one.
  std::optional<Key> replayedKey(bool waiting);
  // Before a wipe: shows the screen when it holds what no frame has carried yet.
  void presentUnseen();
  // Tells the host what the game asks for and offers, each when it differs from the last time.
  void expect(InputKind kind);

  Host* host_;
  KeySession* session_ = nullptr;
  // The count of key polls and waits since power-on: where a recording places each key.
  std::uint64_t polls_ = 0;
  Clock::time_point lastServe_{};
  std::uint64_t presented_ = ~std::uint64_t{0};
  std::uint64_t presentedContent_ = 0;
  Clock::time_point lastPresent_{};
  std::optional<InputKind> expected_;
  Offers offered_;
  Offers told_;
  std::string screenLabel_;
  std::string screenSummary_;

  static inline Machine* current_ = nullptr;
  friend Machine& pc();
  friend void usePc(Machine* machine);
};

inline Machine& pc() { return *Machine::current_; }
inline void usePc(Machine* machine) { Machine::current_ = machine; }
