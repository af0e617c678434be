// SPDX-License-Identifier: MIT
// The PC's keys for the real keyboard's presses and typed text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/window/key_map.h"
#include "support/key_text.h"

TEST(KeyMap, PressesThatGiveNoTextOfTheirOwn) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<Key> want;
  };
  const std::string none;
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, Key{"\r"}},
      {SDLK_KP_ENTER, KMOD_NUM, Key{"\r"}},
      {SDLK_BACKSPACE, KMOD_NONE, Key{"\b"}},
      {SDLK_TAB, KMOD_NONE, Key{"\t"}},
      {SDLK_ESCAPE, KMOD_NONE, Key{"\x1B"}},
      {SDLK_UP, KMOD_NONE, Key{keys::kUp}},
      {SDLK_DOWN, KMOD_NUM, Key{keys::kDown}},
      {SDLK_LEFT, KMOD_NONE, Key{keys::kLeft}},
      {SDLK_RIGHT, KMOD_NONE, Key{keys::kRight}},
      {SDLK_LEFT, KMOD_LCTRL, Key{keys::kCtrlLeft}},
      {SDLK_RIGHT, KMOD_RCTRL, Key{keys::kCtrlRight}},
      {SDLK_HOME, KMOD_NONE, Key{keys::kHome}},
      {SDLK_END, KMOD_NONE, Key{keys::kEnd}},
      {SDLK_END, KMOD_LCTRL, Key{keys::kCtrlEnd}},
      {SDLK_PAGEUP, KMOD_NONE, Key{keys::kPageUp}},
      {SDLK_PAGEDOWN, KMOD_NONE, Key{keys::kPageDown}},
      {SDLK_INSERT, KMOD_NONE, Key{keys::kInsert}},
      {SDLK_DELETE, KMOD_NONE, Key{keys::kDelete}},
      {SDLK_F1, KMOD_NONE, Key{keys::function(1)}},
      {SDLK_F10, KMOD_NONE, Key{keys::function(10)}},
      {SDLK_F11, KMOD_NONE, Key{keys::function(11)}},
      // The keypad's digit keys are cursor keys; with Num Lock on the digit they type wins.
      {SDLK_KP_8, KMOD_NONE, Key{keys::kUp}},
      {SDLK_KP_2, KMOD_NONE, Key{keys::kDown}},
      {SDLK_KP_4, KMOD_NONE, Key{keys::kLeft}},
      {SDLK_KP_6, KMOD_NONE, Key{keys::kRight}},
      {SDLK_KP_4, KMOD_LCTRL, Key{keys::kCtrlLeft}},
      {SDLK_KP_7, KMOD_NONE, Key{keys::kHome}},
      {SDLK_KP_1, KMOD_NONE, Key{keys::kEnd}},
      {SDLK_KP_9, KMOD_NONE, Key{keys::kPageUp}},
      {SDLK_KP_3, KMOD_NONE, Key{keys::kPageDown}},
      {SDLK_KP_0, KMOD_NONE, Key{keys::kInsert}},
      {SDLK_KP_PERIOD, KMOD_NONE, Key{keys::kDelete}},
      {SDLK_KP_5, KMOD_NONE, std::nullopt},
      {SDLK_KP_8, KMOD_NUM, Key{keys::kUp}},
      // The break, and Ctrl with the other letters as the control characters.
      {SDLK_c, KMOD_LCTRL, keys::breakKey()},
      {SDLK_PAUSE, KMOD_RCTRL, keys::breakKey()},
      {SDLK_PAUSE, KMOD_NONE, std::nullopt},
      {SDLK_a, KMOD_LCTRL, Key{"\x01"}},
      {SDLK_z, KMOD_RCTRL, Key{"\x1A"}},
      // Keys that type text come as text, not as presses.
      {SDLK_a, KMOD_NONE, std::nullopt},
      {SDLK_a, KMOD_LSHIFT, std::nullopt},
      {SDLK_5, KMOD_NONE, std::nullopt},
      {SDLK_SPACE, KMOD_NONE, std::nullopt},
      // Function keys with Shift, Ctrl or Alt, and Alt with a key that types: the PC's codes.
      {SDLK_F1, KMOD_LSHIFT, Key{keys::function(1, keys::Held::shift)}},
      {SDLK_F10, KMOD_RCTRL, Key{keys::function(10, keys::Held::ctrl)}},
      {SDLK_F5, KMOD_LALT | KMOD_LCTRL, Key{keys::function(5, keys::Held::alt)}},
      {SDLK_F11, KMOD_LALT, Key{keys::function(11, keys::Held::alt)}},
      {SDLK_F12, KMOD_LSHIFT, Key{keys::function(12, keys::Held::shift)}},
      {SDLK_x, KMOD_LALT, Key{keys::alt('x')}},
      {SDLK_6, KMOD_RALT, Key{keys::alt('6')}},
      {SDLK_MINUS, KMOD_LALT | KMOD_LSHIFT, Key{keys::alt('-')}},
      {SDLK_SPACE, KMOD_LALT, Key{keys::alt(' ')}},
      {SDLK_a, KMOD_LCTRL | KMOD_LALT, Key{keys::alt('a')}},
      // Alt with Escape, Backspace and Enter: character 0 and the key's scan code. (The window
      // keeps Alt+Enter for its full-screen switch and never asks for its key.)
      {SDLK_ESCAPE, KMOD_LALT, Key{std::string{'\0', '\x01'}}},
      {SDLK_BACKSPACE, KMOD_RALT, Key{std::string{'\0', '\x0E'}}},
      {SDLK_RETURN, KMOD_LALT, Key{std::string{'\0', '\x1C'}}},
      {SDLK_ESCAPE, KMOD_LALT | KMOD_LSHIFT, Key{std::string{'\0', '\x01'}}},
      {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = keyForPress(c.sym, c.mod);
    EXPECT_EQ(describe(got), describe(c.want))
        << SDL_GetKeyName(c.sym) << " with modifiers " << c.mod;
  }
  for (const SDL_Keycode sym : {SDLK_KP_0, SDLK_KP_5, SDLK_KP_9, SDLK_KP_PERIOD})
    EXPECT_TRUE(isKeypadDigit(sym));
  for (const SDL_Keycode sym : {SDLK_0, SDLK_KP_ENTER, SDLK_KP_PLUS, SDLK_UP})
    EXPECT_FALSE(isKeypadDigit(sym));
}

TEST(KeyMap, TheTextAfterAPressDecidesWhichItGave) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    const char* text;
    bool waits;
    bool textWins;
  };
  const Case cases[] = {
      {SDLK_KP_8, KMOD_NUM, "8", true, true},  // Num Lock on: the digit
      {SDLK_x, KMOD_LALT, "x", true, false},   // Alt's own character: Alt+X
      {SDLK_x, KMOD_LALT | KMOD_LSHIFT, "X", true, false},
      {SDLK_6, KMOD_LALT | KMOD_LSHIFT, "^", true, false},
      {SDLK_q, KMOD_RALT, "@", true, true},  // AltGr types a character of its own
      {SDLK_e, KMOD_RALT, "\xE2\x82\xAC", true, true},
      {SDLK_x, KMOD_NONE, "x", false, true},
      {SDLK_UP, KMOD_LALT, "", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waitsForText(c.sym, c.mod), c.waits) << SDL_GetKeyName(c.sym) << " " << c.text;
    if (c.waits) {
      EXPECT_EQ(textReplacesPress(c.sym, c.mod, c.text), c.textWins)
          << SDL_GetKeyName(c.sym) << " " << c.text;
    }
  }
}

TEST(KeyMap, TypedTextAsCodePage437) {
  struct Case {
    const char* utf8;
    std::string want;  // one key per byte
  };
  const Case cases[] = {
      {"a", "a"},
      {"Zq7 ~", "Zq7 ~"},
      {"\xC3\x9C", "\x9A"},              // Ü
      {"\xC3\xA9\xC3\xB1", "\x82\xA4"},  // é ñ
      {"\xE2\x96\x91", "\xB0"},          // the light shade
      {"\xE2\x82\xAC"
       "b",
       "b"},  // the euro sign: the PC has none
      {"\xF0\x9F\x98\x80"
       "c",
       "c"},  // an emoji likewise
      {"\xC3"
       "d",
       "d"},  // a broken sequence is skipped
      // Overlong forms (of Ü, of a slash) and a surrogate are no characters.
      {"\xE0\x83\x9C"
       "e",
       "e"},
      {"\xC0\xAF"
       "f",
       "f"},
      {"\xED\xA0\x80"
       "g",
       "g"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (const Key& k : keysForText(c.utf8)) {
      EXPECT_EQ(k.text.size(), 1u);
      EXPECT_FALSE(k.isBreak);
      got += k.text;
    }
    EXPECT_EQ(got, c.want) << c.utf8;
  }
}
