// SPDX-License-Identifier: MIT
// How the keys of a web page's keydown events reach the emulated PC's keyboard.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc/keyboard.h"

// The modifiers of a keydown event, as the page passes them.
enum WebModifier : int {
  kWebShift = 1,
  kWebCtrl = 2,
  kWebAlt = 4,
  kWebMeta = 8,
};

// The PC's key for a keydown event, from its `code` (the key's place on the keyboard), its
// `key` (what it types, or the key's name) and its modifiers: the named keys by the PC's key
// map, the keypad digits by what they type (their digit with Num Lock on, else their key name), and
// a typed character as its code page 437 byte. Empty for a press the PC has no key for.
std::optional<Key> keyForKeyDown(std::string_view code, std::string_view key, int modifiers);
