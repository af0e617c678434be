// SPDX-License-Identifier: MIT
// The PC's keys for a web page's keydown events.
#include "platform/host/web/web_keys.h"

#include <array>
#include <string>
#include <utility>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"

namespace {

// The keys by their `code`, the name of their place on a PC keyboard; for the keys that type,
// also the character they type on the US keyboard unshifted.
std::pair<PcKey, char> pcKeyOf(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, PcKey>, 40> kKeys{{
      {"Enter", PcKey::Enter},
      {"NumpadEnter", PcKey::Enter},
      {"Backspace", PcKey::Backspace},
      {"Tab", PcKey::Tab},
      {"Escape", PcKey::Escape},
      {"ArrowUp", PcKey::Up},
      {"ArrowDown", PcKey::Down},
      {"ArrowLeft", PcKey::Left},
      {"ArrowRight", PcKey::Right},
      {"Home", PcKey::Home},
      {"End", PcKey::End},
      {"PageUp", PcKey::PageUp},
      {"PageDown", PcKey::PageDown},
      {"Insert", PcKey::Insert},
      {"Delete", PcKey::Delete},
      {"F1", PcKey::F1},
      {"F2", PcKey::F2},
      {"F3", PcKey::F3},
      {"F4", PcKey::F4},
      {"F5", PcKey::F5},
      {"F6", PcKey::F6},
      {"F7", PcKey::F7},
      {"F8", PcKey::F8},
      {"F9", PcKey::F9},
      {"F10", PcKey::F10},
      {"F11", PcKey::F11},
      {"F12", PcKey::F12},
      {"Pause", PcKey::Pause},
      {"Numpad0", PcKey::Keypad0},
      {"Numpad1", PcKey::Keypad1},
      {"Numpad2", PcKey::Keypad2},
      {"Numpad3", PcKey::Keypad3},
      {"Numpad4", PcKey::Keypad4},
      {"Numpad5", PcKey::Keypad5},
      {"Numpad6", PcKey::Keypad6},
      {"Numpad7", PcKey::Keypad7},
      {"Numpad8", PcKey::Keypad8},
      {"Numpad9", PcKey::Keypad9},
      {"NumpadDecimal", PcKey::KeypadPoint},
      {"Cancel", PcKey::Pause},  // Ctrl+Pause is Ctrl+Break, which browsers call Cancel
  }};
  static constexpr std::array<std::pair<std::string_view, char>, 13> kTyping{{
      {"Space", ' '},
      {"Minus", '-'},
      {"Equal", '='},
      {"BracketLeft", '['},
      {"BracketRight", ']'},
      {"Semicolon", ';'},
      {"Quote", '\''},
      {"Backquote", '`'},
      {"Backslash", '\\'},
      {"Comma", ','},
      {"Period", '.'},
      {"Slash", '/'},
      {"IntlBackslash", '\\'},
  }};
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return {PcKey::Character, static_cast<char>(code[3] - 'A' + 'a')};
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return {PcKey::Character, code[5]};
  for (const auto& [name, c] : kTyping)
    if (name == code) return {PcKey::Character, c};
  for (const auto& [name, key] : kKeys)
    if (name == code) return {key, '\0'};
  return {PcKey::Other, '\0'};
}

// The one character that `key` types, or -1 when it names a key or holds more than one.
long typedCharacter(std::string_view key) {
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  const std::size_t n = key.size();
  if (n == 1) return p[0] >= 0x20 && p[0] < 0x7F ? p[0] : -1;
  if (n == 2 && (p[0] & 0xE0) == 0xC0) return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
  if (n == 3 && (p[0] & 0xF0) == 0xE0)
    return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  return -1;
}

}  // namespace

std::optional<Key> keyForKeyDown(std::string_view code, std::string_view key, int modifiers) {
  const auto [pcKey, character] = pcKeyOf(code);
  const bool ctrl = modifiers & kWebCtrl;
  const bool alt = modifiers & kWebAlt;
  // AltGr, which browsers report as Ctrl and Alt together, types a character of its own.
  const bool altGr = ctrl && alt && typedCharacter(key) >= 0;
  // With Num Lock on a keypad digit types its digit, which is the key, as text below.
  const bool keypadTypes = isKeypadDigit(pcKey) && typedCharacter(key) >= 0 && !ctrl && !alt;
  if (!keypadTypes && !altGr) {
    auto pc = keyForPress(PcPress{pcKey, character, (modifiers & kWebShift) != 0, ctrl, alt});
    // A named key gives its PC key or nothing; a character key may still type.
    const bool named = pcKey != PcKey::Character && pcKey != PcKey::Other && !isKeypadDigit(pcKey);
    if (pc || named) return pc;
  }
  // Ctrl or a system key with a character key types nothing on the PC.
  if ((modifiers & kWebMeta) || (ctrl && !altGr)) return std::nullopt;
  const long ch = typedCharacter(key);
  const int byte = ch < 0 ? -1 : unicodeToCp437(static_cast<char32_t>(ch));
  if (byte < 0) return std::nullopt;
  return Key{std::string(1, static_cast<char>(byte))};
}
