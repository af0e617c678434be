// SPDX-License-Identifier: MIT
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

// Decodes the first key of bytes (not empty); a pure function of its arguments. When complete
// is true no more bytes will come for what is there (the Escape wait has run out), and the answer
// is never needMore: Escape alone is the Escape key (27); Escape with one printable byte is Alt
// with that key; a longer sequence broken off gives nothing; an unfinished character is skipped.
// Keys: characters as typed, UTF-8 mapped to code page 437; CR and LF give Enter (13); DEL and
// BS give Backspace (8); Ctrl+C gives the break; Escape followed at once by a printable byte is
// Alt with that key (keys::alt); the escape sequences of xterm, VTE, tmux, screen, rxvt and the
// Linux console give the extended keys, function keys with Shift, Ctrl or Alt included (also
// with Alt sent as an Escape before the sequence); keypad digits in application mode give
// digits. Skipped whole, wherever they are cut: strings (OSC, DCS, SOS, PM, APC, ended by BEL or
// ST, at most 4096 bytes), mouse reports (X10, SGR, urxvt), focus reports, paste markers and
// other sequences that are no keys.
Decoded decodeKey(std::string_view bytes, bool complete);
