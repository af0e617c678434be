// SPDX-License-Identifier: MIT
// How the keys of the real keyboard reach the emulated PC's keyboard.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/pc/keyboard.h"

// The key that an SDL key press gives on the PC when the press gives no typed text of its own,
// by the PC's key map (platform/pc_keys.h).
// The keypad's digit keys give the cursor keys they double as; while Num Lock is on, the press
// also types its digit, and the typed digit is the key (see waitsForText).
std::optional<Key> keyForPress(SDL_Keycode sym, Uint16 mod);

// Whether the text that a press may type decides what the press gave: the keypad's digits, and
// Alt with a key that types (the text of AltGr is a character of its own). Such a press waits
// for the text that follows it at once; with none, its key counts.
bool waitsForText(SDL_Keycode sym, Uint16 mod);

// For a press that waitsForText: whether the text it typed (UTF-8) is the key, rather than the
// press. A keypad digit's text always is; Alt's is not when it is the key's own character.
bool textReplacesPress(SDL_Keycode sym, Uint16 mod, const char* utf8);

// Whether the key is one of the keypad's digits (and its point), which type their character
// with Num Lock on and are cursor keys with it off.
bool isKeypadDigit(SDL_Keycode sym);

// The keys of typed text (UTF-8): one for each character that code page 437 has, as its byte.
// Characters the PC does not have are dropped.
std::vector<Key> keysForText(const char* utf8);
