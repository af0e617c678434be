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

std::optional<PadEvent> WindowGamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        // A controller already taken comes again when SDL starts: it is taken once. One that
        // went before its coming was served is not taken at all.
        if (std::find(open_.begin(), open_.end(), c) == open_.end() &&
            SDL_GameControllerGetAttached(c))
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
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          return PadEvent{PadButton::Up, down};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          return PadEvent{PadButton::Down, down};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          return PadEvent{PadButton::Left, down};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          return PadEvent{PadButton::Right, down};
        case SDL_CONTROLLER_BUTTON_A:
          return PadEvent{PadButton::A, down};
        case SDL_CONTROLLER_BUTTON_B:
          return PadEvent{PadButton::B, down};
        case SDL_CONTROLLER_BUTTON_START:
          return PadEvent{PadButton::Start, down};
        default:
          return std::nullopt;
      }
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

bool WindowGamepads::any() const {
  return std::any_of(open_.begin(), open_.end(),
                     [](SDL_GameController* c) { return SDL_GameControllerGetAttached(c); });
}

std::optional<PadEvent> WindowGamepads::stick(int& held, Sint16 value, PadButton less,
                                              PadButton more) {
  const int pushed = value <= -kPushed ? -1 : value >= kPushed ? 1 : 0;
  if (pushed != 0 && pushed != held) {
    held = pushed;
    return PadEvent{pushed < 0 ? less : more, true};
  }
  if (held != 0 && value > -kReleased && value < kReleased) {
    const PadButton was = held < 0 ? less : more;
    held = 0;
    return PadEvent{was, false};
  }
  return std::nullopt;
}
