// The key decoder: turns the bytes a terminal sends into the PC's keys, one key at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/keyboard.h"

enum class DecodeKind {
  key,       // a whole key: key and length are set
  needMore,  // the bytes are the start of a sequence that is not complete yet
  skip,      // length bytes that give no key (an unknown sequence, a malformed character)
  refused,   // length bytes of a typed character the PC does not have: earns a beep
};

struct Decoded {
  DecodeKind kind = DecodeKind::skip;
  std::size_t length = 0;
  Key key;
};

// Decodes the first key of bytes (not empty). When complete is true no more bytes will come for
// what is there (the Escape wait has run out): an unfinished sequence then gives a lone Escape
// (its ESC alone), and an unfinished character is skipped. Never answers needMore when complete.
// Keys: characters as typed, UTF-8 mapped to code page 437; CR and LF give Enter (13); DEL and
// BS give Backspace (8); Ctrl+C gives the break; the escape sequences of xterm, VTE, tmux, screen,
// rxvt and the Linux console give the extended keys; keypad digits in application mode give digits.
Decoded decodeKey(std::string_view bytes, bool complete);
