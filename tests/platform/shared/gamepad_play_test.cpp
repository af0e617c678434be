// SPDX-License-Identifier: MIT
// A gamepad's buttons as the PC's keys by what the game asks for and offers, and the line the
// pad shows.
#include "platform/shared/gamepad_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enum PadButton;

const Offers kMainMenu{{"1", "New game"}, {"2", "Load game"}, {"5", "Exit"}};

// The keys of the presses, joined as one text.
std::string typed(GamepadPlay& pad, const std::vector<PadButton>& presses) {
  std::string text;
  for (PadButton b : presses)
    for (const Key& k : pad.press(b)) text += k.text;
  return text;
}

struct PadCase {
  const char* name;
  InputKind kind;
  Offers offers;
  std::vector<PadButton> presses;
  std::string keys;  // what the presses typed
  std::string line;  // what the pad shows afterwards
};

TEST(GamepadPlay, EachButtonGivesWhatTheGameAsksFor) {
  const std::vector<PadCase> cases = {
      {"the d-pad walks on the map", InputKind::Polled, {}, {Up, Down, Left, Right}, "8246", ""},
      {"Start saves on the map", InputKind::Polled, {}, {Start}, "s", ""},
      {"A does nothing on the map", InputKind::Polled, {}, {A}, "", ""},
      {"B on the map first asks", InputKind::Polled, {}, {B}, "", "End the game? Press B again"},
      {"B twice is Escape", InputKind::Polled, {}, {B, B}, "\x1B", ""},
      {"another button after B drops the question",
       InputKind::Polled,
       {},
       {B, Left, B},
       "4",
       "End the game? Press B again"},
      {"the first answer is highlighted",
       InputKind::Line,
       kMainMenu,
       {},
       "",
       "[1 New game]  2 Load game  5 Exit"},
      {"A picks the highlighted answer, wiping the line first",
       InputKind::Line,
       kMainMenu,
       {A},
       "\x1B"
       "1\r",
       "[1 New game]  2 Load game  5 Exit"},
      {"the d-pad moves the highlight",
       InputKind::Line,
       kMainMenu,
       {Down, Right},
       "",
       "1 New game  2 Load game  [5 Exit]"},
      {"and round from the first to the last",
       InputKind::Line,
       kMainMenu,
       {Up, A},
       "\x1B"
       "5\r",
       "1 New game  2 Load game  [5 Exit]"},
      {"an offered Enter is Enter", InputKind::Line, {{"\r", "Go on"}}, {A}, "\x1B\r", "[Go on]"},
      {"B is Escape in a line",
       InputKind::Line,
       kMainMenu,
       {B},
       "\x1B",
       "[1 New game]  2 Load game  5 Exit"},
      {"A ends a line that offers nothing", InputKind::Line, {}, {A, Up}, "\r", ""},
      {"A is a key where any key will do", InputKind::AnyKey, {}, {A}, "\r", ""},
      {"B too", InputKind::AnyKey, {}, {B}, "\x1B", ""},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.name);
    GamepadPlay pad;
    pad.offer(c.offers);
    pad.expect(c.kind);
    EXPECT_EQ(typed(pad, c.presses), c.keys);
    EXPECT_EQ(pad.line(), c.line);
  }
}

TEST(GamepadPlay, ANewQuestionStartsAtItsFirstAnswerAndDropsThePadsOwn) {
  GamepadPlay pad;
  pad.expect(InputKind::Polled);
  pad.press(B);
  pad.expect(InputKind::AnyKey);  // an encounter came
  EXPECT_EQ(pad.line(), "");
  pad.offer(kMainMenu);
  pad.expect(InputKind::Line);
  pad.press(Down);
  pad.offer({{"1", "Single player"}, {"2", "Multiplayer"}});
  EXPECT_EQ(pad.line(), "[1 Single player]  2 Multiplayer");
}

// A direction held down on the map walks on, as a held key repeats; letting go of it, or
// anything that leaves the map, stops it.
TEST(GamepadPlay, ADirectionHeldOnTheMapWalksOn) {
  using namespace std::chrono_literals;
  const GamepadPlay::Clock::time_point t0{};
  GamepadPlay pad;
  pad.expect(InputKind::Polled);
  const auto repeated = [&pad, t0](std::chrono::milliseconds at) {
    std::string text;
    for (const Key& k : pad.repeat(t0 + at)) text += k.text;
    return text;
  };
  EXPECT_EQ(pad.press(Right, t0).at(0).text, "6");
  EXPECT_EQ(repeated(299ms), "");
  EXPECT_EQ(repeated(300ms), "6");
  EXPECT_EQ(repeated(419ms), "");
  EXPECT_EQ(repeated(420ms), "6");
  pad.release(Up);
  EXPECT_EQ(repeated(540ms), "6") << "another button's release";
  pad.release(Right);
  EXPECT_EQ(repeated(2s), "");

  pad.press(Up, t0);
  pad.press(Left, t0 + 100ms);  // the newest direction is the one held
  EXPECT_EQ(repeated(400ms), "4");
  pad.press(Start, t0 + 450ms);  // any other button lets go
  EXPECT_EQ(repeated(2s), "");

  pad.press(Down, t0);
  pad.expect(InputKind::Line);  // an encounter
  pad.expect(InputKind::Polled);
  EXPECT_EQ(repeated(2s), "");
}

}  // namespace
