// SPDX-License-Identifier: MIT
// Decoding UTF-8 by its lead bytes, refusing what no encoder writes.
#include "platform/shared/utf8.h"

#include <array>

namespace {

// The lead bytes of UTF-8: how many bytes the character has, which bits of the lead are the
// character's, and the smallest character of that length (a smaller one is an overlong form).
struct Utf8Lead {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char bits;
  char32_t smallest;
};
constexpr std::array<Utf8Lead, 4> kLeads{{
    {0x00, 0x7F, 1, 0x7F, 0x00},
    {0xC2, 0xDF, 2, 0x1F, 0x80},  // 0xC0 and 0xC1 could only begin overlong forms
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},  // leads above 0xF4 lie beyond the last character
}};
constexpr unsigned char kContinuationMask = 0xC0;  // continuation bytes are 10xxxxxx
constexpr unsigned char kContinuation = 0x80;
constexpr unsigned char kContinuationBits = 0x3F;
constexpr int kContinuationShift = 6;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;  // UTF-16's halves, no characters of their own
constexpr char32_t kLastSurrogate = 0xDFFF;

Utf8Char malformed(std::size_t length) { return {Utf8Char::Kind::malformed, 0, length}; }

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes, bool complete) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const Utf8Lead* form = nullptr;
  for (const Utf8Lead& l : kLeads)
    if (lead >= l.first && lead <= l.last) form = &l;
  if (!form) return malformed(1);
  char32_t ch = lead & form->bits;
  for (std::size_t i = 1; i < form->length; ++i) {
    if (i == bytes.size()) return complete ? malformed(i) : Utf8Char{Utf8Char::Kind::needMore};
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & kContinuationMask) != kContinuation) return malformed(i);
    ch = (ch << kContinuationShift) | (b & kContinuationBits);
  }
  const bool surrogate = ch >= kFirstSurrogate && ch <= kLastSurrogate;
  if (ch < form->smallest || ch > kLastCharacter || surrogate) return malformed(form->length);
  return {Utf8Char::Kind::character, ch, form->length};
}
