// SPDX-License-Identifier: MIT
// Escaping what does not print, byte by byte.
#include "platform/files/printable.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the whole, shortest-form UTF-8 character at the start of s that a terminal
// prints as a glyph; 0 when there is none.
std::size_t printingCharacter(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t ch = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07u;
  } else {
    return 0;  // ASCII is judged by the caller; 0x80-0xC1 and 0xF5-0xFF never lead
  }
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    ch = ch << 6 | (byte(i) & 0x3Fu);
  }
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < kShortest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  // C1 controls; the line and paragraph separators; the marks and embeddings that turn the
  // direction of the text after them; the byte-order mark.
  if (ch <= 0x9F || ch == 0x2028 || ch == 0x2029 || (ch >= 0x200E && ch <= 0x200F) ||
      (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069) || ch == 0xFEFF)
    return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const auto c = static_cast<std::uint8_t>(bytes[0]);
    std::size_t keep = 0;
    if (c >= 0x20 && c <= 0x7E && c != '\\')
      keep = 1;
    else if (c >= 0x80)
      keep = printingCharacter(bytes);
    if (keep > 0) {
      out.append(bytes.substr(0, keep));
      bytes.remove_prefix(keep);
      continue;
    }
    if (c == '\\') {
      out += "\\\\";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
    bytes.remove_prefix(1);
  }
  return out;
}
