// SPDX-License-Identifier: MIT
// A gamepad in the window, played with SDL's virtual gamepad: plugged in and out while the game
// runs, the d-pad and the stick walking, a menu's choice picked with A, B's question on the map.
#include <SDL.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "platform/pc/machine.h"
#include "platform/pc/vga_font.h"
#include "platform/shared/frame_layout.h"
#include "record/run.h"
#include "window_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// SDL's virtual gamepad, plugged in for the life of the object.
class VirtualPad {
 public:
  VirtualPad()
      : index_(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0)),
        joystick_(index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr) {}
  ~VirtualPad() { unplug(); }
  bool plugged() const { return joystick_ != nullptr; }
  // Whether the game has taken it.
  bool taken() const {
    return joystick_ && SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick_));
  }
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }
  // A press and its release, each as SDL reads it.
  void press(SDL_GameControllerButton button) {
    hold(button, true);
    hold(button, false);
  }
  void hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    SDL_JoystickUpdate();
  }
  void stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    SDL_JoystickUpdate();
  }

 private:
  int index_;
  SDL_Joystick* joystick_;
};

// Polls as the walk does until a key comes or a few seconds have passed.
std::string polledKey() {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline)
    if (auto key = pc().takeKey()) return key->text;
  return "none";
}

// Polls as the walk does until the check holds or a few seconds have passed.
bool pollUntil(const std::function<bool()>& check) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!check() && Clock::now() < deadline) pc().takeKey();
  return check();
}

struct GamepadTest : WindowTest {
  // Serves the window's events until its title shows the game's name and after it the pad's
  // line (none: the name alone), or a few seconds have passed.
  bool titleShows(const std::string& line) {
    const std::string want =
        line.empty() ? kWindowTitle : std::string(kWindowTitle) + " \u2014 " + line;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (xserver::windowTitle(window) != want && Clock::now() < deadline) serve();
    return xserver::windowTitle(window) == want;
  }
};

TEST_F(GamepadTest, APluggedInGamepadWalksPicksAndAsksBeforeEscape) {
  Run::start(*host);
  pc().display.setMode(DisplayMode::Vga12);
  pc().presentNow();
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  ASSERT_TRUE(pollUntil([&] { return pad.taken(); })) << "the gamepad was not taken";

  // The map: the d-pad and the left stick walk, Start saves.
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(polledKey(), "6");
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(polledKey(), "8");
  pad.stick(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  EXPECT_EQ(polledKey(), "4");
  pad.stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  EXPECT_EQ(polledKey(), "2");
  pad.stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(polledKey(), "s");
  // Held down, the d-pad walks on until it is let go.
  pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(polledKey() + polledKey() + polledKey(), "444");
  pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(polledKey(), "s");
  // B asks first, in the title; B again is Escape.
  pad.press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(titleShows("End the game? Press B again")) << xserver::windowTitle(window);
  pad.press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(polledKey(), "\x1B");

  // A menu: the d-pad moves the highlight, shown in the title, and A picks the choice.
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.press(SDL_CONTROLLER_BUTTON_A);
  offerAnswers({{"1", "New game"}, {"2", "Load game"}, {"5", "Exit"}});
  EXPECT_EQ(readLine("", false), "2");
  EXPECT_TRUE(titleShows("1 New game  [2 Load game]  5 Exit")) << xserver::windowTitle(window);
  // A is the key a picture waits for.
  pad.press(SDL_CONTROLLER_BUTTON_A);
  waitForKey();

  // Pulled out: let go, and the title is the game's name alone again.
  offerAnswers({{"\r", "Go on"}});
  pad.press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(readLine("", false), "");
  pad.unplug();
  EXPECT_TRUE(titleShows("")) << xserver::windowTitle(window);
}

// Where the window has room beneath the screen, the pad's line shows there, in the screen's
// characters, and the title keeps the game's name alone.
TEST_F(GamepadTest, WithRoomBeneathTheScreenTheLineShowsThere) {
  Run::start(*host);
  pc().display.setMode(DisplayMode::Vga12);
  pc().presentNow();
  resizeTo(640, 600);
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  ASSERT_TRUE(pollUntil([&] { return pad.taken(); })) << "the gamepad was not taken";
  pad.press(SDL_CONTROLLER_BUTTON_A);
  offerAnswers({{"1", "New game"}, {"2", "Load game"}, {"5", "Exit"}});
  EXPECT_EQ(readLine("", false), "1");

  const std::string line = "[1 New game]  2 Load game  5 Exit";
  const StripPlace at = placeStrip(placeFrame({640, 480}, 640, 600, Scaling::Fill), 640, 600,
                                   static_cast<int>(line.size()));
  ASSERT_EQ(at.scale, 1);
  // The first character that differs from what the line's glyphs give; -1 when none does.
  const auto firstWrong = [&] {
    const xserver::Picture shown = xserver::windowPicture(window);
    if (shown.width != 640 || shown.height != 600) return 0;
    for (int i = 0; i < at.chars; ++i)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool lit = glyphRows(static_cast<std::uint8_t>(line[i]), 16)[y] & (0x80 >> x);
          const std::uint32_t pixel =
              shown.pixels[static_cast<std::size_t>((at.y + y) * shown.width + at.x + i * 8 + x)];
          if ((pixel != 0) != lit) return i;
        }
    return -1;
  };
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (firstWrong() != -1 && Clock::now() < deadline) serve();
  EXPECT_EQ(firstWrong(), -1) << "the character of the line that is not shown beneath the screen";
  EXPECT_TRUE(titleShows(""));
}

}  // namespace
