// SPDX-License-Identifier: MIT
// The key decoder: control bytes, UTF-8 characters, the terminals' escape sequences, and the
// foreign sequences (strings, mouse and focus reports, paste markers) that are no keys.
#include "platform/host/terminal/key_decoder.h"

#include <string>

#include "platform/cp437.h"

namespace {

// Strings and sequences longer than this are cut: their first part is dropped and what follows
// is read as keys. Up to it, a sequence is dropped whole however the reads cut it.
constexpr std::size_t kLongestString = 4096;

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';
constexpr char kCancel = '\x18';  // CAN and SUB break off a sequence in progress
constexpr char kSubstitute = '\x1a';

Decoded keyOf(std::size_t length, std::string text) {
  return Decoded{DecodeKind::key, length, Key{std::move(text)}};
}
Decoded skipOf(std::size_t length) { return Decoded{DecodeKind::skip, length, {}}; }
Decoded needMore() { return Decoded{DecodeKind::needMore, 0, {}}; }
Decoded loneEscape() { return keyOf(1, "\x1b"); }
// Escape and a printable byte at once: the terminal's way of sending Alt with that key.
Decoded altKey(char c) { return keyOf(2, keys::alt(c)); }

bool isPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

// An unfinished sequence once no more bytes come for it: Escape with one printable byte is Alt
// with that key; anything longer was broken off and gives nothing.
Decoded unfinished(std::string_view bytes) {
  return bytes.size() == 2 ? altKey(bytes[1]) : skipOf(bytes.size());
}

// The parameters of a sequence: the first number and the modifier (xterm's 1 + Shift 1, Alt 2,
// Ctrl 4, Meta 8; 1 when none is given).
struct Params {
  int first = 0;
  int modifier = 1;
  int count = 0;  // how many numbers were given
};

Params readParams(std::string_view text) {
  Params p;
  int* field = &p.first;
  int value = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) value = 9999;
    } else if (c == ';') {
      if (value >= 0) *field = value;
      ++p.count;
      if (field == &p.modifier) break;
      field = &p.modifier;
      value = -1;
    }
  }
  if (value >= 0) {
    *field = value;
    ++p.count;
  }
  return p;
}

// The shift keys held, from a sequence's modifier and what else told them (rxvt's endings, an
// Escape sent before the sequence for Alt).
struct Mods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

Mods modsOf(const Params& p, Mods also = {}) {
  const int bits = p.modifier > 1 ? p.modifier - 1 : 0;
  return Mods{also.shift || (bits & 1) != 0, also.ctrl || (bits & 4) != 0,
              also.alt || (bits & 10) != 0};
}

// Which one the PC's keyboard heeds when several are held.
keys::Held heldOf(const Mods& m) {
  if (m.alt) return keys::Held::alt;
  if (m.ctrl) return keys::Held::ctrl;
  if (m.shift) return keys::Held::shift;
  return keys::Held::none;
}

// Older terminals send a modified key with the modifier alone ("ESC [ 5 C", "ESC O 2 P").
Params modifierAlone(Params p) {
  if (p.count == 1 && p.first > 1) p.modifier = p.first;
  return p;
}

// Arrows, Home and End by their letter (CSI or SS3 form), Ctrl taken into account.
std::string cursorKey(char final, bool ctrl) {
  switch (final) {
    case 'A':
      return keys::kUp;
    case 'B':
      return keys::kDown;
    case 'C':
      return ctrl ? keys::kCtrlRight : keys::kRight;
    case 'D':
      return ctrl ? keys::kCtrlLeft : keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return ctrl ? keys::kCtrlEnd : keys::kEnd;
    default:
      return {};
  }
}

// The function keys of the "ESC [ n ~" family by their number, 0 for none. rxvt and the Linux
// console send Shift+F3 to Shift+F10 as the numbers after F12's.
struct NumberedFunction {
  int n = 0;
  bool shifted = false;
};

NumberedFunction functionNumbered(int n) {
  if (n >= 11 && n <= 15) return {n - 10};
  if (n >= 17 && n <= 21) return {n - 11};
  if (n == 23 || n == 24) return {n - 12};
  if (n == 25 || n == 26) return {n - 22, true};
  if (n == 28 || n == 29) return {n - 23, true};
  if (n >= 31 && n <= 34) return {n - 24, true};
  return {};
}

// The keys of the "ESC [ n ~" family; rxvt ends the same numbers with '^' for Ctrl and '$' for
// Shift.
std::string numberedKey(int n, Mods mods) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return keys::kInsert;
    case 3:
      return keys::kDelete;
    case 4:
    case 8:
      return mods.ctrl ? keys::kCtrlEnd : keys::kEnd;
    case 5:
      return keys::kPageUp;
    case 6:
      return keys::kPageDown;
    default:
      break;
  }
  const NumberedFunction f = functionNumbered(n);
  if (f.n == 0) return {};
  mods.shift = mods.shift || f.shifted;
  return keys::function(f.n, heldOf(mods));
}

// CSI sequences (ESC [ ...); escapeAlt when an Escape came before it for Alt.
Decoded decodeCsi(std::string_view bytes, bool complete, bool escapeAlt) {
  if (bytes.size() == 2) return complete ? unfinished(bytes) : needMore();
  // The Linux console's F1 to F5: ESC [ [ A to E.
  if (bytes[2] == '[') {
    if (bytes.size() == 3) return complete ? unfinished(bytes) : needMore();
    const char c = bytes[3];
    if (c >= 'A' && c <= 'E')
      return keyOf(4, keys::function(c - 'A' + 1, heldOf(Mods{false, false, escapeAlt})));
    return skipOf(4);
  }
  // A mouse report in the oldest form: ESC [ M and three bytes of button and position, any values.
  if (bytes[2] == 'M') {
    constexpr std::size_t kMouseReport = 6;
    if (bytes.size() >= kMouseReport) return skipOf(kMouseReport);
    return complete ? skipOf(bytes.size()) : needMore();
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F && bytes[i] != '$') ++i;
  if (i >= kLongestString) return skipOf(i);
  if (i == bytes.size()) return complete ? unfinished(bytes) : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (!(final == '$' || (final >= 0x40 && final <= 0x7E)))
    return skipOf(i);  // broken off by a control byte
  const std::string_view params = bytes.substr(2, i - 2);
  // Private parameters (mouse reports in the SGR form, a device's answers): not a key.
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return skipOf(length);
  const Params p = readParams(params);
  const Mods also{final == '$', final == '^', escapeAlt};
  std::string key;
  if (final == '~' || final == '^' || final == '$') {
    key = numberedKey(p.first, modsOf(p, also));
  } else if (final >= 'P' && final <= 'S') {
    // F1 to F4 as "ESC [ 1 ; m P"; with a first number other than 1 it is an answer (a cursor
    // position report ends in R), not a key.
    if (p.count == 0 || p.first == 1)
      key = keys::function(final - 'P' + 1, heldOf(modsOf(p, also)));
  } else if (final == 'Z') {
    key = std::string{'\0', '\x0F'};  // Shift+Tab
  } else {
    // Focus reports (I, O) and the rest have no key letter and give nothing.
    key = cursorKey(final, modsOf(modifierAlone(p)).ctrl);
  }
  return key.empty() ? skipOf(length) : keyOf(length, key);
}

// SS3 sequences: the cursor keys in application mode, F1 to F4, the keypad in application mode,
// and rxvt's Ctrl+arrows.
Decoded decodeSs3(std::string_view bytes, bool complete, bool escapeAlt) {
  std::size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= kLongestString) return skipOf(i);
  if (i == bytes.size()) return complete ? unfinished(bytes) : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  const Params p = modifierAlone(readParams(bytes.substr(2, i - 2)));
  if (final >= 'p' && final <= 'y')
    return keyOf(length, std::string(1, static_cast<char>('0' + (final - 'p'))));
  switch (final) {
    case 'M':
      return keyOf(length, "\r");
    case 'j':
      return keyOf(length, "*");
    case 'k':
      return keyOf(length, "+");
    case 'l':
      return keyOf(length, ",");
    case 'm':
      return keyOf(length, "-");
    case 'n':
      return keyOf(length, ".");
    case 'o':
      return keyOf(length, "/");
    case 'X':
      return keyOf(length, "=");
    case 'a':
      return keyOf(length, keys::kUp);
    case 'b':
      return keyOf(length, keys::kDown);
    case 'c':
      return keyOf(length, keys::kCtrlRight);
    case 'd':
      return keyOf(length, keys::kCtrlLeft);
    default:
      break;
  }
  if (final >= 'P' && final <= 'S')
    return keyOf(length,
                 keys::function(final - 'P' + 1, heldOf(modsOf(p, Mods{false, false, escapeAlt}))));
  const std::string key = cursorKey(final, modsOf(p).ctrl);
  return key.empty() ? skipOf(length) : keyOf(length, key);
}

// The strings a terminal may send (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _): no
// keys, dropped whole. They end with BEL or ST (ESC \); CAN or SUB cancels them, and another
// Escape sequence breaks them off. With no ending yet when no more bytes come, the Escape and
// its letter were Alt with that key, and what follows was typed; an Escape last of all is taken
// for the start of the ending, and dropped with the string.
Decoded decodeString(std::string_view bytes, bool complete) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (i >= kLongestString) return skipOf(i);
    const char c = bytes[i];
    if (c == kBell || c == kCancel || c == kSubstitute) return skipOf(i + 1);
    if (c != kEscape) continue;
    if (i + 1 < bytes.size()) return skipOf(bytes[i + 1] == '\\' ? i + 2 : i);
    return complete ? skipOf(i + 1) : needMore();
  }
  return complete ? altKey(bytes[1]) : needMore();
}

Decoded decodeEscape(std::string_view bytes, bool complete, bool escapeAlt);

// Escape before an escape sequence, as some terminals send Alt with a function key: that key
// with Alt. Before anything else the first Escape is a key of its own.
Decoded decodeEscapeFirst(std::string_view bytes, bool complete) {
  if (bytes.size() == 2) return complete ? loneEscape() : needMore();
  if (bytes[2] != '[' && bytes[2] != 'O') return loneEscape();
  Decoded inner = decodeEscape(bytes.substr(1), complete, true);
  if (inner.kind == DecodeKind::needMore) return inner;
  if (inner.kind != DecodeKind::key || inner.length <= 2) return loneEscape();
  return Decoded{DecodeKind::key, inner.length + 1, inner.key};
}

Decoded decodeEscape(std::string_view bytes, bool complete, bool escapeAlt) {
  if (bytes.size() == 1) return complete ? loneEscape() : needMore();
  const char next = bytes[1];
  switch (next) {
    case '[':
      return decodeCsi(bytes, complete, escapeAlt);
    case 'O':
      return decodeSs3(bytes, complete, escapeAlt);
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      return decodeString(bytes, complete);
    case kEscape:
      return decodeEscapeFirst(bytes, complete);
    default:
      break;
  }
  if (isPrintable(next)) return altKey(next);
  // Escape before a control key or a character beyond ASCII: the Escape key, and the next byte
  // is a key of its own.
  return loneEscape();
}

Decoded decodeUtf8(std::string_view bytes, bool complete) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t ch = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return skipOf(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return complete ? skipOf(i) : needMore();
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return skipOf(i);
    ch = (ch << 6) | (b & 0x3F);
  }
  const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return skipOf(length);
  const int byte = unicodeToCp437(ch);
  if (byte < 0) return Decoded{DecodeKind::refused, length, {}};
  return keyOf(length, std::string(1, static_cast<char>(byte)));
}

}  // namespace

Decoded decodeKey(std::string_view bytes, bool complete) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  switch (b) {
    case 0x1B:
      return decodeEscape(bytes, complete, false);
    case 0x03:
      return Decoded{DecodeKind::key, 1, keys::breakKey()};
    case 0x0D:
    case 0x0A:
      return keyOf(1, "\r");
    case 0x7F:
    case 0x08:
      return keyOf(1, "\b");
    case 0x00:
      return skipOf(1);
    default:
      break;
  }
  if (b >= 0x80) return decodeUtf8(bytes, complete);
  // Printable characters, Tab and the other control characters come as typed, as on a PC.
  return keyOf(1, std::string(1, static_cast<char>(b)));
}
