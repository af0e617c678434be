// The one emulated PC of the run: its display and keyboard, attached to a host.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"

class Machine {
 public:
  Display display;
  Keyboard keyboard;

  Machine();

  // Powers the PC on with this host: the text screen, an empty keyboard.
  void start(Host& host);

  // A key if one is waiting, at once. Presents the display when it changed (at most about 60
  // frames a second while it keeps changing); when nothing changed it may wait a few
  // milliseconds for input, so a polling loop costs next to no processor time.
  std::optional<Key> pollKey();
  // The next key; presents the display and waits for as long as it takes.
  Key waitKey();
  // About ms milliseconds pass; keys typed meanwhile wait in the keyboard.
  void pause(int ms);
  void beep();
  TimeOfDay localTime();
  // Shows the display as it is now.
  void presentNow();

 private:
  using Clock = std::chrono::steady_clock;
  // Before a wipe: shows the screen when it holds what no frame has carried yet, so that a
  // screen the game drew is never lost unseen, however soon it is cleared.
  void presentUnseen();

  Host* host_ = nullptr;
  std::uint64_t presented_ = ~std::uint64_t{0};
  std::uint64_t presentedContent_ = 0;
  Clock::time_point lastPresent_{};
};

// The PC the game runs on.
Machine& pc();
