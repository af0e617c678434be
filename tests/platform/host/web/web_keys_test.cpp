// SPDX-License-Identifier: MIT
// The PC's keys for the keydown events of a web page.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/host/web/web_keys.h"
#include "support/key_text.h"

namespace {

TEST(WebKeys, KeyDownEventsGiveThePcsKeys) {
  struct Case {
    const char* code;
    const char* key;
    int modifiers;
    std::optional<Key> want;
  };
  const Case cases[] = {
      // Typed characters, as their code page 437 bytes.
      {"KeyA", "a", 0, Key{"a"}},
      {"KeyA", "A", kWebShift, Key{"A"}},
      {"Digit6", "6", 0, Key{"6"}},
      {"Space", " ", 0, Key{" "}},
      {"KeyS", "s", 0, Key{"s"}},
      {"BracketLeft", "\xC3\x9C", 0, Key{"\x9A"}},  // Ü, as a German keyboard types it
      {"KeyE", "\xE2\x82\xAC", kWebCtrl | kWebAlt,
       std::nullopt},                               // AltGr+E: the euro, not on the PC
      {"KeyQ", "@", kWebCtrl | kWebAlt, Key{"@"}},  // AltGr+Q types @ on a German keyboard
      // The keypad: its digit with Num Lock on, its cursor key with Num Lock off.
      {"Numpad8", "8", 0, Key{"8"}},
      {"Numpad4", "4", 0, Key{"4"}},
      {"Numpad8", "ArrowUp", 0, Key{keys::kUp}},
      {"Numpad4", "ArrowLeft", 0, Key{keys::kLeft}},
      {"Numpad7", "Home", 0, Key{keys::kHome}},
      {"Numpad0", "Insert", 0, Key{keys::kInsert}},
      {"NumpadDecimal", "Delete", 0, Key{keys::kDelete}},
      {"NumpadDecimal", ".", 0, Key{"."}},
      {"Numpad5", "Clear", 0, std::nullopt},
      {"NumpadEnter", "Enter", 0, Key{"\r"}},
      // Named keys, with their PC codes.
      {"Enter", "Enter", 0, Key{"\r"}},
      {"Backspace", "Backspace", 0, Key{"\b"}},
      {"Tab", "Tab", 0, Key{"\t"}},
      {"Tab", "Tab", kWebShift, Key{std::string{'\0', '\x0F'}}},
      {"Escape", "Escape", 0, Key{"\x1B"}},
      {"ArrowRight", "ArrowRight", kWebCtrl, Key{keys::kCtrlRight}},
      {"End", "End", kWebCtrl, Key{keys::kCtrlEnd}},
      {"F1", "F1", 0, Key{keys::function(1)}},
      {"F10", "F10", 0, Key{keys::function(10)}},
      {"F11", "F11", 0, Key{keys::function(11)}},
      {"F12", "F12", 0, Key{keys::function(12)}},
      {"F1", "F1", kWebShift, Key{keys::function(1, keys::Held::shift)}},
      {"F5", "F5", kWebCtrl | kWebAlt, Key{keys::function(5, keys::Held::alt)}},
      {"F11", "F11", kWebCtrl, Key{keys::function(11, keys::Held::ctrl)}},
      // Alt with a key that types gives that key's code and no character.
      {"KeyX", "x", kWebAlt, Key{keys::alt('x')}},
      {"KeyX", "X", kWebAlt | kWebShift, Key{keys::alt('x')}},
      {"Digit6", "6", kWebAlt, Key{keys::alt('6')}},
      {"Minus", "-", kWebAlt | kWebShift, Key{keys::alt('-')}},
      {"Space", " ", kWebAlt, Key{keys::alt(' ')}},
      // So do Alt with Escape, Backspace and Enter: character 0 and the key's scan code. (The
      // page keeps Alt+Enter for its full-screen switch and never asks for its key.)
      {"Escape", "Escape", kWebAlt, Key{std::string{'\0', '\x01'}}},
      {"Backspace", "Backspace", kWebAlt, Key{std::string{'\0', '\x0E'}}},
      {"Enter", "Enter", kWebAlt, Key{std::string{'\0', '\x1C'}}},
      // Ctrl with a letter is its control character; Ctrl+C and Ctrl+Break are the break.
      {"KeyA", "a", kWebCtrl, Key{"\x01"}},
      {"KeyC", "c", kWebCtrl, keys::breakKey()},
      {"Pause", "Pause", kWebCtrl, keys::breakKey()},
      {"Cancel", "Cancel", kWebCtrl, keys::breakKey()},
      {"Pause", "Pause", 0, std::nullopt},
      // Keys the PC has no use for, and system shortcuts, give nothing.
      {"ShiftLeft", "Shift", kWebShift, std::nullopt},
      {"KeyV", "v", kWebMeta, std::nullopt},
      {"Digit1", "1", kWebCtrl, std::nullopt},
      {"", "Unidentified", 0, std::nullopt},
      {"KeyA", "\xF0\x9F\x98\x80", 0, std::nullopt},  // an emoji
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(keyForKeyDown(c.code, c.key, c.modifiers)), describe(c.want))
        << c.code << " / " << c.key << " with modifiers " << c.modifiers;
}

}  // namespace
