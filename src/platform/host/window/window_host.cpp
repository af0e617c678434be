// SPDX-License-Identifier: MIT
// The window host: shows the emulated display scaled in an SDL window and feeds it the keyboard.
#include "platform/host/window/window_host.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/window/beep_tone.h"
#include "platform/host/window/game_window.h"
#include "platform/host/window/screenshot.h"
#include "platform/host/window/window_canvas.h"
#include "platform/host/window/window_events.h"
#include "platform/host/window/window_gamepads.h"
#include "platform/pc/cp437.h"
#include "platform/pc/pc_error.h"
#include "platform/shared/blinking_frame.h"

namespace {

// How often SDL looks at the gamepads while one is plugged in: a press shows within a frame.
constexpr int kGamepadLookMs = 10;

class WindowHost final : public Host {
 public:
  bool open(const HostOptions& options, std::string& error);

  void present(const Display& display) override;
  void pollInput(Keyboard& keyboard, int timeoutMs) override;
  void pause(Keyboard& keyboard, int ms) override;
  void beep() override { beeper_.beep(); }
  void expect(InputKind kind) override;
  void offer(const Offers& offers) override;
  TimeOfDay localTime() override { return systemLocalTime(); }

 private:
  using Clock = std::chrono::steady_clock;

  void waitForEvents(Keyboard& keyboard, Clock::time_point deadline, bool untilKey);
  void answer(WindowRequest request);
  void show(Region redrawn);
  void showWhole();
  // A gamepad's button down (its keys into the keyboard, and what the pad shows now) or up.
  void padEvent(PadEvent event, Keyboard& keyboard);
  void showPadLine();

  // Declared in the order of set-up; destroyed in reverse.
  GameWindow window_;
  std::optional<WindowCanvas> canvas_;
  std::optional<WindowEvents> events_;
  Beeper beeper_;
  BlinkingFrame picture_{[this] { return now(); }};
  WindowGamepads gamepads_;
  GamepadPlay pad_;
  std::string titleLine_;  // what the pad shows in the title
};

bool WindowHost::open(const HostOptions& options, std::string& error) {
  if (!window_.open(options.drawingPath, error)) return false;
  canvas_.emplace(window_.window(), window_.renderer(), options.scaling);
  events_.emplace(window_.window());
  window_.show();
  showWhole();
  return true;
}

void WindowHost::present(const Display& display) {
  picture_.present(display);
  // The whole frame is offered as possibly changed; the canvas narrows it down by comparing it
  // with what the window shows.
  show({0, 0, picture_.frame().width, picture_.frame().height});
}

void WindowHost::show(Region redrawn) {
  if (redrawn.empty()) return;
  canvas_->show(picture_.frame(), redrawn);
  events_->drew();
}

void WindowHost::showWhole() {
  // Until a display has been presented there is no frame to show, and the null makes the window
  // black.
  canvas_->showWhole(picture_.presented() ? &picture_.frame() : nullptr);
  events_->drew();
}

void WindowHost::expect(InputKind kind) {
  pad_.expect(kind);
  showPadLine();
}

void WindowHost::offer(const Offers& offers) {
  pad_.offer(offers);
  showPadLine();
}

void WindowHost::padEvent(PadEvent event, Keyboard& keyboard) {
  if (!event.down) return pad_.release(event.button);
  for (Key& key : pad_.press(event.button, now())) keyboard.push(std::move(key));
  showPadLine();
}

// The pad's line shows while a gamepad is plugged in: beneath the screen where the window has
// room below it, otherwise in the window's title.
void WindowHost::showPadLine() {
  const std::string line = gamepads_.any() ? pad_.line() : std::string();
  const std::string titleLine = canvas_->setStrip(line) ? std::string() : line;
  if (titleLine == titleLine_) return;
  titleLine_ = titleLine;
  std::string utf8;
  for (char c : titleLine) appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  window_.setTitleLine(utf8);
}

void WindowHost::pollInput(Keyboard& keyboard, int timeoutMs) {
  waitForEvents(keyboard, now() + std::chrono::milliseconds(timeoutMs), true);
}

void WindowHost::pause(Keyboard& keyboard, int ms) {
  waitForEvents(keyboard, now() + std::chrono::milliseconds(ms), false);
}

void WindowHost::waitForEvents(Keyboard& keyboard, Clock::time_point deadline, bool untilKey) {
  const std::size_t keysBefore = keyboard.size();
  // Each round asks SDL for events once: it blocks until one comes or the time is up (or the
  // blinking must change), then takes whatever else has queued up meanwhile.
  sleepBlinking(
      picture_, deadline,
      [&](std::chrono::milliseconds wait) {
        // SDL reads gamepads only while it looks for events: with one taken it looks often.
        const int ms = gamepads_.any()
                           ? std::min<int>(kGamepadLookMs, static_cast<int>(wait.count()))
                           : static_cast<int>(wait.count());
        SDL_Event event;
        for (bool got = events_->wait(event, ms); got; got = WindowEvents::next(event)) {
          if (auto pad = gamepads_.handle(event))
            padEvent(*pad, keyboard);
          else
            answer(events_->handle(event, keyboard));
        }
        events_->settlePress(keyboard);
        for (Key& key : pad_.repeat(now())) keyboard.push(std::move(key));
        showPadLine();  // a gamepad may have come or gone
        beeper_.tidy();
        return untilKey && keyboard.size() != keysBefore;
      },
      [this](Region redrawn) { show(redrawn); });
}

void WindowHost::answer(WindowRequest request) {
  switch (request) {
    case WindowRequest::None:
      return;
    case WindowRequest::Close:
      // Closing the window ends the run as the farewell screen does.
      endRun(0);
    case WindowRequest::ToggleFullScreen:
      window_.toggleFullScreen();
      return showWhole();
    case WindowRequest::TexturesLost:
      // The old texture has to go first, so that the redraw finds none and creates a new one.
      canvas_->texturesLost();
      return showWhole();
    case WindowRequest::Redraw:
      return showWhole();
    case WindowRequest::Screenshot:
      // The picture saved is the frame at its own size, not the scaled window, and there is none
      // before the first present.
      if (picture_.presented()) takeScreenshot(picture_.frame());
      return;
  }
}

}  // namespace

std::unique_ptr<Host> openWindowHost(const HostOptions& options, std::string& error) {
  auto host = std::make_unique<WindowHost>();
  if (!host->open(options, error)) return nullptr;
  return host;
}
