// SPDX-License-Identifier: MIT
// Taking and letting go of the window's gamepads, and reading their buttons and left stick.
#include "platform/host/window/window_gamepads.h"

#include <algorithm>

namespace {
// Past half way the stick is pushed; it is let go again inside a quarter, so that a stick
// trembling at the edge gives one step.
constexpr Sint16 kPushed = 16384;
constexpr Sint16 kReleased = 8192;
}  // namespace

WindowGamepads::WindowGamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

WindowGamepads::~WindowGamepads() {
  for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadButton> WindowGamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        // A controller already taken comes again when SDL starts: it is taken once.
        if (std::find(open_.begin(), open_.end(), c) == open_.end())
          open_.push_back(c);
        else
          SDL_GameControllerClose(c);
      }
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which);
      const auto at = std::find(open_.begin(), open_.end(), c);
      if (at != open_.end()) {
        SDL_GameControllerClose(c);
        open_.erase(at);
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_A:
          return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
          return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START:
          return PadButton::Start;
        default:
          return std::nullopt;
      }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        return stick(stickX_, event.caxis.value, PadButton::Left, PadButton::Right);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        return stick(stickY_, event.caxis.value, PadButton::Up, PadButton::Down);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<PadButton> WindowGamepads::stick(int& held, Sint16 value, PadButton less,
                                               PadButton more) {
  const int pushed = value <= -kPushed ? -1 : value >= kPushed ? 1 : 0;
  if (pushed != 0 && pushed != held) {
    held = pushed;
    return pushed < 0 ? less : more;
  }
  if (value > -kReleased && value < kReleased) held = 0;
  return std::nullopt;
}
