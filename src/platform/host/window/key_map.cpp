// SPDX-License-Identifier: MIT
// The PC's keys for the presses and typed text of the real keyboard.
#include "platform/host/window/key_map.h"

#include <string>
#include <string_view>

#include "platform/pc/cp437.h"
#include "platform/pc/pc_keys.h"
#include "platform/shared/utf8.h"

namespace {

// Whether the key is one that types a character of the US keyboard (its keycode is that
// character).
bool typesAscii(SDL_Keycode sym) { return sym >= 0x20 && sym <= 0x7E; }

// The PC's key for an SDL key.
PcKey pcKeyOf(SDL_Keycode sym) {
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + static_cast<int>(sym - SDLK_F1));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<PcKey>(static_cast<int>(PcKey::Keypad1) + static_cast<int>(sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return PcKey::Enter;
    case SDLK_BACKSPACE:
      return PcKey::Backspace;
    case SDLK_TAB:
      return PcKey::Tab;
    case SDLK_ESCAPE:
      return PcKey::Escape;
    case SDLK_UP:
      return PcKey::Up;
    case SDLK_DOWN:
      return PcKey::Down;
    case SDLK_LEFT:
      return PcKey::Left;
    case SDLK_RIGHT:
      return PcKey::Right;
    case SDLK_HOME:
      return PcKey::Home;
    case SDLK_END:
      return PcKey::End;
    case SDLK_PAGEUP:
      return PcKey::PageUp;
    case SDLK_PAGEDOWN:
      return PcKey::PageDown;
    case SDLK_INSERT:
      return PcKey::Insert;
    case SDLK_DELETE:
      return PcKey::Delete;
    case SDLK_PAUSE:
      return PcKey::Pause;
    case SDLK_KP_0:
      return PcKey::Keypad0;
    case SDLK_KP_PERIOD:
      return PcKey::KeypadPoint;
    default:
      return typesAscii(sym) ? PcKey::Character : PcKey::Other;
  }
}

}  // namespace

bool isKeypadDigit(SDL_Keycode sym) {
  return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
}

std::optional<Key> keyForPress(SDL_Keycode sym, Uint16 mod) {
  const PcKey key = pcKeyOf(sym);
  const char character = key == PcKey::Character ? static_cast<char>(sym) : '\0';
  return keyForPress(PcPress{key, character, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
                             (mod & KMOD_ALT) != 0});
}

bool waitsForText(SDL_Keycode sym, Uint16 mod) {
  return isKeypadDigit(sym) || ((mod & KMOD_ALT) && typesAscii(sym));
}

bool textReplacesPress(SDL_Keycode sym, Uint16 mod, const char* utf8) {
  if (isKeypadDigit(sym) || !(mod & KMOD_ALT)) return true;
  // Alt with a key types that key's own character, shifted or not, on systems that send text
  // for it at all; AltGr (a right Alt on many keyboards) types a character of its own.
  const bool oneAscii = utf8[0] >= 0x20 && utf8[0] <= 0x7E && utf8[1] == '\0';
  return !oneAscii || keys::alt(utf8[0]) != keys::alt(static_cast<char>(sym));
}

std::vector<Key> keysForText(const char* utf8) {
  std::vector<Key> keys;
  for (std::string_view text(utf8); !text.empty();) {
    const Utf8Char c = decodeUtf8(text, true);
    const int byte = c.kind == Utf8Char::Kind::character ? unicodeToCp437(c.code) : -1;
    if (byte >= 0) keys.push_back(Key{std::string(1, static_cast<char>(byte))});
    text.remove_prefix(c.length);
  }
  return keys;
}
