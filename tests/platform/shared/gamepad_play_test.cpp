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

}  // namespace
