// The key decoder: control bytes, UTF-8 characters and the terminals' escape sequences.
#include "platform/host/terminal/key_decoder.h"

#include <string>

#include "platform/cp437.h"

namespace {

// Escape sequences longer than this are not keys: they are dropped rather than waited for.
constexpr std::size_t kLongestSequence = 32;

Decoded keyOf(std::size_t length, std::string text) { return Decoded{DecodeKind::key, length, Key{std::move(text)}}; }
Decoded skipOf(std::size_t length) { return Decoded{DecodeKind::skip, length, {}}; }
Decoded needMore() { return Decoded{DecodeKind::needMore, 0, {}}; }
Decoded loneEscape() { return keyOf(1, "\x1b"); }

// The parameters of a sequence: the first number and the modifier (xterm's 1 + shift 1, alt 2,
// ctrl 4; 1 when none is given).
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

bool withCtrl(const Params& p) { return p.modifier > 1 && ((p.modifier - 1) & 4) != 0; }

// Older terminals send a modified cursor key with the modifier alone ("ESC [ 5 C", "ESC O 5 D").
Params cursorParams(Params p) {
  if (p.count == 1 && p.first > 1) p.modifier = p.first;
  return p;
}

// Arrows, Home and End by their letter (CSI or SS3 form), Ctrl taken into account.
std::string cursorKey(char final, bool ctrl) {
  switch (final) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return ctrl ? keys::kCtrlRight : keys::kRight;
    case 'D': return ctrl ? keys::kCtrlLeft : keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return ctrl ? keys::kCtrlEnd : keys::kEnd;
    default: return {};
  }
}

// The keys of the "ESC [ n ~" family by their number; rxvt ends the same numbers with '^'
// for Ctrl and '$' for Shift.
std::string numberedKey(int n, bool ctrl, bool modified) {
  switch (n) {
    case 1:
    case 7: return keys::kHome;
    case 2: return keys::kInsert;
    case 3: return keys::kDelete;
    case 4:
    case 8: return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case 5: return keys::kPageUp;
    case 6: return keys::kPageDown;
    default: break;
  }
  // A function key with Shift, Ctrl or Alt is another key on a PC; the game has no use for it.
  if (modified) return {};
  if (n >= 11 && n <= 15) return keys::function(n - 10);
  if (n >= 17 && n <= 21) return keys::function(n - 11);
  if (n == 23 || n == 24) return keys::function(n - 12);
  return {};
}

Decoded decodeCsi(std::string_view bytes, bool complete) {
  // The Linux console's F1 to F5: ESC [ [ A to E.
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() == 3) return complete ? loneEscape() : needMore();
    const char c = bytes[3];
    if (c >= 'A' && c <= 'E') return keyOf(4, keys::function(c - 'A' + 1));
    return skipOf(4);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F && bytes[i] != '$') ++i;
  if (i >= kLongestSequence) return skipOf(i);
  if (i == bytes.size()) return complete ? loneEscape() : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  if (!(final == '$' || (final >= 0x40 && final <= 0x7E))) return skipOf(i);  // broken off by a control byte
  const std::string_view params = bytes.substr(2, i - 2);
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return skipOf(length);  // private: not a key
  const Params p = readParams(params);
  std::string key;
  if (final == '~' || final == '^' || final == '$') {
    key = numberedKey(p.first, withCtrl(p) || final == '^', p.modifier > 1 || final != '~');
  } else if (final >= 'P' && final <= 'S') {
    if (p.modifier == 1) key = keys::function(final - 'P' + 1);
  } else if (final == 'Z') {
    key = std::string{'\0', '\x0F'};  // Shift+Tab
  } else {
    key = cursorKey(final, withCtrl(cursorParams(p)));
  }
  return key.empty() ? skipOf(length) : keyOf(length, key);
}

// SS3 sequences: the cursor keys in application mode, F1 to F4, the keypad in application mode,
// and rxvt's Ctrl+arrows.
Decoded decodeSs3(std::string_view bytes, bool complete) {
  std::size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= kLongestSequence) return skipOf(i);
  if (i == bytes.size()) return complete ? loneEscape() : needMore();
  const char final = bytes[i];
  const std::size_t length = i + 1;
  const Params p = readParams(bytes.substr(2, i - 2));
  if (final >= 'p' && final <= 'y') return keyOf(length, std::string(1, static_cast<char>('0' + (final - 'p'))));
  switch (final) {
    case 'M': return keyOf(length, "\r");
    case 'j': return keyOf(length, "*");
    case 'k': return keyOf(length, "+");
    case 'l': return keyOf(length, ",");
    case 'm': return keyOf(length, "-");
    case 'n': return keyOf(length, ".");
    case 'o': return keyOf(length, "/");
    case 'X': return keyOf(length, "=");
    case 'a': return keyOf(length, keys::kUp);
    case 'b': return keyOf(length, keys::kDown);
    case 'c': return keyOf(length, keys::kCtrlRight);
    case 'd': return keyOf(length, keys::kCtrlLeft);
    default: break;
  }
  if (final >= 'P' && final <= 'S') return p.modifier == 1 ? keyOf(length, keys::function(final - 'P' + 1)) : skipOf(length);
  const std::string key = cursorKey(final, withCtrl(cursorParams(p)));
  return key.empty() ? skipOf(length) : keyOf(length, key);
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
      if (bytes.size() == 1) return complete ? loneEscape() : needMore();
      if (bytes[1] == '[') return decodeCsi(bytes, complete);
      if (bytes[1] == 'O') return decodeSs3(bytes, complete);
      // Escape followed by anything else: the Escape key, and the next byte is a key of its own.
      return loneEscape();
    case 0x03: return Decoded{DecodeKind::key, 1, keys::breakKey()};
    case 0x0D:
    case 0x0A: return keyOf(1, "\r");
    case 0x7F:
    case 0x08: return keyOf(1, "\b");
    case 0x00: return skipOf(1);
    default: break;
  }
  if (b >= 0x80) return decodeUtf8(bytes, complete);
  // Printable characters, Tab and the other control characters come as typed, as on a PC.
  return keyOf(1, std::string(1, static_cast<char>(b)));
}
