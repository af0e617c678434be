// SPDX-License-Identifier: MIT
// The key decoder: turns the bytes a terminal sends into the PC's keys, one key at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pc/keyboard.h"

enum class DecodeKind {
  key,       // a whole key: key and length are set
  needMore,  // the bytes are the start of a sequence that is not complete yet
  skip,      // length bytes that give no key (an unknown sequence, a malformed character)
  refused,   // length bytes of a typed character the PC does not have: earns a beep
};

// What the bytes after a skip still belong to: nothing (the next byte begins a key), or a
// string or a sequence too long to keep whole, whose rest is dropped as it comes (decodeRest).
enum class Dropping { nothing, string, sequence };

struct Decoded {
  DecodeKind kind = DecodeKind::skip;
  std::size_t length = 0;
  Key key;
  Dropping goesOn = Dropping::nothing;  // with skip: what the bytes after these continue
};

// Decodes the first key of bytes (not empty); a pure function of its arguments. When complete
// is true no more bytes will come for what is there (the Escape wait has run out), and the answer
// is never needMore: Escape alone is the Escape key (27); Escape with one printable byte is Alt
// with that key; a longer sequence broken off gives nothing; an unfinished character is skipped.
// Keys: characters as typed, UTF-8 mapped to code page 437; CR and LF give Enter (13); DEL and
// BS give Backspace (8); Ctrl+C gives the break; Escape followed at once by a printable byte is
// Alt with that key (keys::alt), and by CR or LF, DEL or BS, or another Escape that begins no
// sequence, Alt with Enter, Backspace or Escape (the PC's codes of keyForPress); the escape
// sequences of xterm, VTE, tmux, screen, rxvt and the Linux console give the extended keys,
// function keys with Shift, Ctrl or Alt included (also with Alt sent as an Escape before the
// sequence); keypad digits in application mode give digits. Skipped whole, wherever the reads
// cut them and however long they are: strings (OSC, DCS, SOS, PM, APC, ended by BEL or ST),
// mouse reports (X10, SGR, urxvt), focus reports, paste markers, the terminal's answers (device
// attributes, mode reports, cell and window sizes, graphics replies) and other sequences that
// are no keys; so are the same begun by a C1 control (8-bit CSI and the like, as one byte or in
// UTF-8), and sequences with parameter bytes among their intermediates (negative numbers). A
// string or sequence longer than 4096 bytes is skipped in parts: the skip of its
// first 4096 bytes says so in goesOn, and decodeRest drops the rest.
Decoded decodeKey(std::string_view bytes, bool complete);

// Drops the rest of a string or sequence whose start a skip with goesOn set left behind: skips
// bytes (not empty) up to and with its ending, or up to the Escape or control byte that breaks it
// off; goesOn stays set when bytes hold no ending yet. The length may be 0 (broken off by the
// first byte). needMore only for a string's last Escape, which may begin its ending (ST), while
// complete is false. Pure, as decodeKey.
Decoded decodeRest(std::string_view bytes, bool complete, Dropping what);

// Whether bytes (not empty) begin as a terminal's answers to a query do: with the introducer of
// a CSI sequence or an APC string, as Escape and its letter or as a C1 control. Escape alone is
// no such beginning.
bool beginsAnswerForm(std::string_view bytes);
