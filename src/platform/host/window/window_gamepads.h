// SPDX-License-Identifier: MIT
// The gamepads of the window (SDL's game controllers): taken as they are plugged in, let go as
// they are pulled out, their presses read as the buttons the game has a use for.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/shared/gamepad_play.h"

// A button of a gamepad going down or coming up.
struct PadEvent {
  PadButton button;
  bool down;
};

class WindowGamepads {
 public:
  // Starts SDL's game controllers; the ones plugged in already come as events, as later ones do.
  // Without them (no such subsystem) there are no gamepads, and the window plays on.
  WindowGamepads();
  ~WindowGamepads();
  WindowGamepads(const WindowGamepads&) = delete;
  WindowGamepads& operator=(const WindowGamepads&) = delete;

  // Takes or lets go of a controller that came or went; the button an event presses or lets
  // come up: the d-pad, the left stick pushed past half way (down until it comes back), A, B and
  // Start.
  std::optional<PadEvent> handle(const SDL_Event& event);
  // Whether any gamepad is taken and still plugged in: SDL only reads them while it looks for
  // events, so the window then looks often.
  bool any() const;

 private:
  // The left stick on one axis: held is its direction, -1, 0 or 1.
  static std::optional<PadEvent> stick(int& held, Sint16 value, PadButton less, PadButton more);

  bool started_ = false;
  std::vector<SDL_GameController*> open_;
  int stickX_ = 0;
  int stickY_ = 0;
};
