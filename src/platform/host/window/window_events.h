// SPDX-License-Identifier: MIT
// The window's events: waiting for them cheaply, and turning them into the PC's keys and what
// else the player asks of the window.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/pc/keyboard.h"

// What an event asks of the window besides keys.
enum class WindowRequest {
  None,
  Redraw,            // the window was uncovered or resized
  ToggleFullScreen,  // Alt+Enter
  Screenshot,        // F12
  Close,             // the window's close button, or the end of the session
  TexturesLost,      // the graphics card lost what it held
};

class WindowEvents {
 public:
  // Waits for the events of this window.
  explicit WindowEvents(SDL_Window* window);

  // Waits up to ms milliseconds for an event and takes it; false when none came. 0 only takes
  // one that is already there.
  bool wait(SDL_Event& event, int ms);
  // Takes an event that is already there, without looking for more.
  static bool next(SDL_Event& event);
  // Drawing may have made Xlib read events that SDL has not seen: the next wait asks SDL.
  void drew() { mustPump_ = true; }

  // Puts the keys the event gives into the keyboard; returns what else it asks of the window.
  WindowRequest handle(const SDL_Event& event, Keyboard& keyboard);
  // A press that waited for the text it might type and typed none gives its key: called at the
  // end of each batch of events.
  void settlePress(Keyboard& keyboard);

 private:
  WindowRequest handleKeyDown(const SDL_KeyboardEvent& press, Keyboard& keyboard);

  // A press whose key the text it may type decides (a keypad digit, Alt with a key): its key,
  // and the press.
  struct WaitingPress {
    std::optional<Key> key;
    SDL_Keycode sym;
    Uint16 mod;
  };
  std::optional<WaitingPress> waitingPress_;
  int xFd_ = -1;          // the X server connection, when on X11
  bool mustPump_ = true;  // Xlib may hold events read while drawing
};
