// SPDX-License-Identifier: MIT
// Waiting for the window's events and reading the keys and requests in them.
#include "platform/host/window/window_events.h"

#include <poll.h>

#include "platform/host/window/key_map.h"
#include "platform/host/window/x11_connection.h"

WindowEvents::WindowEvents(SDL_Window* window) : xFd_(xConnectionFd(window)) {}

bool WindowEvents::wait(SDL_Event& event, int ms) {
  if (ms <= 0) return SDL_PollEvent(&event);
  if (xFd_ < 0) return SDL_WaitEventTimeout(&event, ms);
  // On X11 the wait is never SDL's: while it blocks, each event it reads makes SDL send the
  // window a wake-up message over a second connection, and one sent just as a close destroys
  // the window reaches the X server after it, whose "BadWindow" Xlib answers by ending the
  // program with status 1. Looking once, then waiting on the connection, does the same.
  if (mustPump_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    mustPump_ = false;
    if (SDL_PollEvent(&event)) return true;
  }
  // Everything SDL had is handled and Xlib's queue is empty: only the X server can bring more.
  // A signal ends the wait too (SDL turns Ctrl+C in the terminal into a close).
  // After the wait SDL looks once more, also at what does not come from the X server (a
  // gamepad plugged in or pressed).
  pollfd x{xFd_, POLLIN, 0};
  poll(&x, 1, ms);
  return SDL_PollEvent(&event);
}

bool WindowEvents::next(SDL_Event& event) {
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

WindowRequest WindowEvents::handle(const SDL_Event& event, Keyboard& keyboard) {
  if (event.type == SDL_TEXTINPUT) {
    // The text the waiting press typed: a keypad digit with Num Lock on, or AltGr's character,
    // is the key; Alt's own character is not, and the press counts instead.
    if (waitingPress_ &&
        !textReplacesPress(waitingPress_->sym, waitingPress_->mod, event.text.text)) {
      settlePress(keyboard);
      return WindowRequest::None;
    }
    waitingPress_.reset();
  } else {
    settlePress(keyboard);
  }
  switch (event.type) {
    case SDL_QUIT:
      return WindowRequest::Close;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return WindowRequest::Close;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        return WindowRequest::Redraw;
      return WindowRequest::None;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return WindowRequest::TexturesLost;
    case SDL_KEYDOWN:
      return handleKeyDown(event.key, keyboard);
    case SDL_TEXTINPUT:
      for (Key& key : keysForText(event.text.text)) keyboard.push(std::move(key));
      return WindowRequest::None;
    default:
      return WindowRequest::None;
  }
}

WindowRequest WindowEvents::handleKeyDown(const SDL_KeyboardEvent& press, Keyboard& keyboard) {
  const SDL_Keycode sym = press.keysym.sym;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (press.keysym.mod & KMOD_ALT))
    return press.repeat ? WindowRequest::None : WindowRequest::ToggleFullScreen;
  // F12 alone takes the screenshot; with Shift, Ctrl or Alt it is the PC's key.
  if (sym == SDLK_F12 && !(press.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT)))
    return press.repeat ? WindowRequest::None : WindowRequest::Screenshot;
  auto key = keyForPress(sym, press.keysym.mod);
  if (waitsForText(sym, press.keysym.mod))
    waitingPress_ = WaitingPress{std::move(key), sym,
                                 press.keysym.mod};  // the typed text that may follow decides
  else if (key)
    keyboard.push(std::move(*key));
  return WindowRequest::None;
}

// A waiting press that typed nothing (a keypad digit with Num Lock off, Alt with a key where
// the system types nothing for it) gives its key. The text a press types follows its press at
// once, so the next other event or the end of a batch settles it.
void WindowEvents::settlePress(Keyboard& keyboard) {
  if (waitingPress_ && waitingPress_->key) keyboard.push(std::move(*waitingPress_->key));
  waitingPress_.reset();
}
