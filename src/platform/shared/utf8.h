// SPDX-License-Identifier: MIT
// The one UTF-8 decoder of the hosts: a character from the bytes a terminal or a window sends.
#pragma once

#include <cstddef>
#include <string_view>

struct Utf8Char {
  enum class Kind {
    character,  // code is the character; length its bytes
    needMore,   // the bytes begin a character that is not complete yet; length 0
    malformed,  // length bytes (at least 1) that are no character
  };
  Kind kind = Kind::malformed;
  char32_t code = 0;
  std::size_t length = 0;
};

// Decodes the first character of bytes (not empty); a pure function of its arguments. Overlong
// forms (which no encoder writes: the trick that slips a character past a filter), surrogates
// and values past U+10FFFF are malformed over their whole form; so is a byte that begins no
// form, alone, and a form broken off by a byte that does not continue it, up to that byte. A
// form cut short at the end of bytes needs more, or with complete true (no more will come) is
// malformed over what is there.
Utf8Char decodeUtf8(std::string_view bytes, bool complete);
