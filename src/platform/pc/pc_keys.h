// SPDX-License-Identifier: MIT
// The keys of a PC keyboard, named, and what pressing one puts in the keyboard buffer: the map
// every host with a real keyboard shares.
#pragma once

#include <optional>

#include "platform/pc/keyboard.h"

// A key of the PC's keyboard, as a host recognises the real key pressed.
enum class PcKey {
  Other,  // a key the game's PC has no use for, or one that types text
  Enter,
  Backspace,
  Tab,
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Pause,
  Character,  // a key that types, named by PcPress::character
  // The keypad's digit keys and its point: cursor keys with Num Lock off.
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPoint,
};

// One press: the key; for PcKey::Character the character its key types on the PC's US keyboard
// unshifted (0x20 to 0x7E); and the modifiers held.
struct PcPress {
  PcKey key = PcKey::Other;
  char character = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The key that a press gives on the PC when the press types no text of its own: Enter 13,
// Backspace 8, Tab 9, Escape 27, Ctrl with a letter 1 to 26, the extended keys as character 0
// and the PC's scan code (function keys with Shift, Ctrl or Alt included), Alt with a key that
// types (keys::alt), Alt with Escape, Backspace or Enter as character 0 and that key's scan code
// (1, 14, 28), and the break for Ctrl+C and Ctrl+Break. Empty for keys whose character
// arrives as text and for keys the game's PC has no use for. A keypad digit key is taken as the
// cursor key it doubles as (Num Lock off); with Num Lock on, the host gives the digit it types
// instead.
std::optional<Key> keyForPress(const PcPress& press);

// Whether the key is one of the keypad's digits or its point, which type their character with
// Num Lock on and are cursor keys with it off.
bool isKeypadDigit(PcKey key);

// How the cursor keys reach a game that polls the keyboard (the walk, the flashing screen).
enum class CursorKeys {
  walk,  // as the keypad's arrows with Num Lock lit: Up "8", Down "2", Left "4", Right "6"
  pc,    // the PC's own codes, character 0 and the scan code, which the walk has no use for
};

// The key a game that polls gets for a key of the keyboard: with CursorKeys::walk the four
// arrow keys (keys::kUp ... , whichever key of the real keyboard gave them) become the digits of
// the keypad's arrows, so that they walk; every other key, and every key with CursorKeys::pc,
// as it is. A typed line and a wait for any key take the keys as they are.
Key polledKey(Key key, CursorKeys cursorKeys);
